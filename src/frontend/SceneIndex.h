#pragma once
// Build indices of the game's scenes, as the menus load them.

namespace starlift {

struct SceneIndex {
  static constexpr int kMenu = 0;
  static constexpr int kGame = 1;
  static constexpr int kGameOver = 2;
};

}  // namespace starlift
