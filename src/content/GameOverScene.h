#pragma once
// The game-over scene (build index 2): the last score and the best score large in the
// middle, "Play again" and "Menu" under them, run by RestartMenu.
#include "platform/core/Scene.h"

namespace starlift {

class GameOverScene {
 public:
  static constexpr int kBuildIndex = 2;
  static constexpr const char* kPlayAgainButton = "GameOverCanvas/PlayAgainButton";
  static constexpr const char* kMenuButton = "GameOverCanvas/MenuButton";

  static void Build(sl::Scene& scene);
};

}  // namespace starlift
