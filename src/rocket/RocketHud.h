#pragma once
// What the rocket shows on the HUD: it takes its labels, its fuel gauge and the sounds that
// sit on them from the "Canvas"-tagged object by their indices among the active labels and
// images (index 5 of the labels is not the rocket's), and writes the score and speed texts,
// the "+n" of a score, the gauge and the game-over banner.
#include <cstddef>
#include <string>

#include "platform/core/Math.h"

namespace sl {
class Scene;
class Text;
}  // namespace sl

namespace starlift {

class RocketFly;

class RocketHud {
 public:
  static constexpr size_t kScoreLabel = 0;
  static constexpr size_t kSpeedLabel = 1;
  static constexpr size_t kLevelLabel = 2;
  static constexpr size_t kResourceLabel = 3;
  static constexpr size_t kGameOverLabel = 4;
  static constexpr size_t kAddScoreLabel = 6;
  static constexpr size_t kFuelGauge = 0;

  /// Below this the gauge is red.
  static constexpr float kLowFuel = 0.25f;
  static constexpr sl::Color32 kFuelGreen{17, 130, 1, 255};
  static constexpr sl::Color32 kFuelRed{216, 1, 2, 255};
  /// The gauge while a freeze holds the tank.
  static constexpr sl::Color32 kFuelFrozen{12, 102, 255, 255};

  /// Set-up: the five labels, the gauge, the main camera and the five sounds.
  static void Take(RocketFly& rocket);
  /// "Score: n" and "Speed: x.x" from the values the previous step left.
  void ShowScoreAndSpeed(RocketFly& rocket);
  /// "+value" on the add-score label, its clip's speed following the climb speed.
  static void ShowAddScore(RocketFly& rocket, int value);
  /// The gauge's fill and its colour for the fuel left.
  static void ShowFuel(RocketFly& rocket);
  /// "Game Over" on the game-over label, found again now, with its clip.
  static void ShowGameOver(RocketFly& rocket);
  /// The HUD label at `index` among the active labels under the "Canvas"-tagged object.
  static sl::Text* Label(const sl::Scene& scene, size_t index);

 private:
  /// The texts as last formatted, and the numbers they were made from: the labels are
  /// refreshed on every step, the numbers change now and then.
  std::string scoreText_;
  std::string speedText_;
  int scoreFormatted_ = 0;
  float speedFormatted_ = 0.0f;
  bool formatted_ = false;
};

}  // namespace starlift
