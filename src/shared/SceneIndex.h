#pragma once
// The game's three scenes by build index, as the menus, the rocket's game over and the
// replays load them and as the content registers their builders.

namespace starlift {

struct SceneIndex {
  static constexpr int kMenu = 0;
  static constexpr int kGame = 1;
  static constexpr int kGameOver = 2;
};

}  // namespace starlift
