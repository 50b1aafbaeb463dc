#pragma once
// The game's own pilot: it plays like a player at the screen. In the menu it presses the
// start button, in a run it reads what lies ahead (planets, asteroids, black holes, fuel)
// and steers only through the joystick's axes, and on the game-over screen it presses
// "Play again". It reports each level reached and, at the end, the score, the best score,
// the highest level and the coins.
#include <cstdint>
#include <string>

#include "app/Autopilot.h"
#include "app/SightCache.h"
#include "platform/core/Math.h"

namespace sl::app {

class CorridorPilot : public Autopilot {
 public:
  /// Frames the pilot looks at a screen before pressing its button.
  static constexpr int kMenuPause = 3;
  static constexpr int kGameOverPause = 60;
  /// Frames between presses when one did not take.
  static constexpr int kRetryFrames = 30;

  ~CorridorPilot() override;
  void BeforeFrame() override;
  void AfterFrame(std::ostream& out) override;
  void Summary(std::ostream& out) const override;

  int runs() const { return runs_; }
  /// Highest level reached in any run, counting from 1; 0 before the first run.
  int highestLevel() const { return highestLevel_; }

 private:
  void Press(const std::string& path, int pause);

  int scene_ = -1;
  int framesInScene_ = 0;
  int runs_ = 0;
  int highestLevel_ = 0;
  uint8_t level_ = 255;
  int score_ = 0;
  double runStart_ = 0.0;
  Vector2 stick_{0.0f};
  SightCache sightCache_;
};

}  // namespace sl::app
