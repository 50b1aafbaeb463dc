#pragma once
// A tappable widget: a press released over it raises onClick. Its look is the Image on the
// same object, tinted while pressed or not interactable.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace sl {

class Button : public Component, public PointerHandler {
  SL_COMPONENT(Button)
 public:
  Button() = default;
  Button(const Button& other);  // a copy is not pressed
  void Reflect(FieldVisitor& v) override;

  /// Raised on a tap while interactable.
  Event<> onClick;
  /// A button that is not interactable still takes taps (nothing below it gets them) but
  /// does not click.
  bool interactable = true;
  /// Multiplies the colour of the graphics on this object while a finger holds it.
  Color32 pressedTint{190, 190, 190, 255};
  Color32 disabledTint{160, 160, 160, 140};

  /// The tint the renderer applies to this object's graphics now.
  Color32 CurrentTint() const;
  bool pressed() const { return pressCount_ > 0; }

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool cancelled) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override { pressCount_ = 0; }

 private:
  int pressCount_ = 0;  // fingers holding it
};

}  // namespace sl
