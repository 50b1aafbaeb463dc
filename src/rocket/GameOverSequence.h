#pragma once
// The end of a run: the first game-over call of a run stops the loop music, plays the crash
// sound and raises CrashEvent (a rocket that ran dry goes quietly), then shows "Game Over";
// three seconds later it saves the run and loads the game-over scene.
#include "platform/core/Routine.h"

namespace starlift {

class RocketFly;

class GameOverSequence {
 public:
  static constexpr float kDelay = 3.0f;

  /// Only the first call of a run has an effect.
  static void Begin(RocketFly& rocket);

 private:
  static sl::Routine Run(RocketFly& rocket);
};

}  // namespace starlift
