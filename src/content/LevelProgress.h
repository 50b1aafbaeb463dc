#pragma once
// The way to the next level, under the fuel gauge: a thin bar that fills as the score climbs
// from the level's start to its threshold, with the level's name beside it ("Level 3"). At
// the last level it is full and says "Level 6". It only reads the rocket.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sl {
class Image;
class Text;
}  // namespace sl

namespace starlift {

class RocketFly;

class LevelProgress : public sl::Component {
  SL_COMPONENT(LevelProgress)
 public:
  /// The bar's fill for `score` at `level` (0 to 5; before the first step, 255 counts as 0).
  static float Fill(int score, int level);
  /// "Level n" for the level number 0 to 5.
  static std::string Caption(int level);

  void Reflect(sl::FieldVisitor& v) override;
  void Update() override;

  sl::Ref<sl::Image> bar;
  sl::Ref<sl::Text> caption;

 private:
  sl::Ref<RocketFly> rocket;
};

}  // namespace starlift
