#pragma once
// The pictures on the power-up panels, drawn in code: a shield, a snowflake, an arrow
// shooting up, double chevrons and a torch with its beam. White with soft edges, so the
// panel's colour behind them tells the kinds apart at a glance.
#include <memory>

namespace sl {
class Sprite;
}  // namespace sl

namespace starlift {

class PowerUpIcons {
 public:
  static constexpr int kSize = 128;

  static std::shared_ptr<sl::Sprite> Shield();
  static std::shared_ptr<sl::Sprite> Freeze();
  static std::shared_ptr<sl::Sprite> HyperJump();
  static std::shared_ptr<sl::Sprite> Booster();
  static std::shared_ptr<sl::Sprite> Flashlight();
};

}  // namespace starlift
