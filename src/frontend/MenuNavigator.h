#pragma once
// Menus without a touch screen: the arrow keys, WASD or a gamepad's stick move a highlight
// over the buttons a tap could reach now (under this object, not covered by a panel),
// Enter, Space or the gamepad's A press it as a tap would, and Escape or B press the first
// reachable back button. In the hangar, left and right turn the carousel instead.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "frontend/Store.h"
#include "platform/core/Object.h"

namespace sl {
class Button;
}

namespace starlift {

class MenuNavigator : public sl::Component {
  SL_COMPONENT(MenuNavigator)
 public:
  /// Share of a full stick or key press that counts as one step.
  static constexpr float kStepThreshold = 0.5f;
  /// The highlighted button grows by this much.
  static constexpr float kFocusScale = 1.08f;

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override { SetFocus(nullptr); }

  /// Moves the highlight to the nearest reachable button in a direction (x right, y up).
  void Move(sl::Vector2 direction);
  /// Presses the highlighted button (or highlights the first one when none is).
  void Submit();
  /// Presses the first reachable button of `backButtons`.
  void Back();
  void MoveLeft() { Move({-1.0f, 0.0f}); }
  void MoveRight() { Move({1.0f, 0.0f}); }
  void MoveUp() { Move({0.0f, 1.0f}); }
  void MoveDown() { Move({0.0f, -1.0f}); }

  /// Buttons under this object a tap could reach now, in hierarchy order.
  std::vector<sl::Button*> Reachable() const;
  sl::Button* focused() const;

  /// Highlighted first, when reachable.
  sl::Ref<sl::Button> defaultButton;
  /// Pressed by Escape / B, the first reachable one.
  std::vector<sl::Ref<sl::Button>> backButtons;
  /// While its carousel is reachable, left and right turn it.
  sl::Ref<Store> carousel;
  sl::Ref<sl::Button> focus;

 private:
  void SetFocus(sl::Button* button);
  bool CarouselShown() const;

  sl::Vector2 lastAxes_{0.0f};
  /// The frame this navigator came up on: the press that opened its panel is not its own.
  int64_t enabledFrame_ = -1;
  sl::Vector3 focusScale_{1.0f};
};

}  // namespace starlift
