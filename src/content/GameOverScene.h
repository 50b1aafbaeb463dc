#pragma once
// The game-over scene (build index 2): the last score and the best score large in the
// middle, "Play again", "Watch replay" and "Menu" under them, run by RestartMenu.
#include "platform/core/Scene.h"

namespace starlift {

class GameOverScene {
 public:
  static constexpr const char* kPlayAgainButton = "GameOverCanvas/PlayAgainButton";
  static constexpr const char* kMenuButton = "GameOverCanvas/MenuButton";
  static constexpr const char* kWatchReplayButton = "GameOverCanvas/WatchReplayButton";

  static void Build(sl::Scene& scene);
};

}  // namespace starlift
