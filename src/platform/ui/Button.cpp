/*
 * Counts the fingers on a button, picks its tint from that count and raises onClick. Presses are
 * counted even when not interactable, so CurrentTint tests interactable first.
 */
#include "platform/ui/Button.h"

namespace sl {

Button::Button(const Button& other)
    : Component(other),
      PointerHandler(other),
      onClick(other.onClick),
      interactable(other.interactable),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint) {}

void Button::Reflect(FieldVisitor& v) {
  SL_FIELD(interactable);
  SL_FIELD(pressedTint);
  SL_FIELD(disabledTint);
}

Color32 Button::CurrentTint() const {
  if (!interactable) return disabledTint;
  if (pressed()) return pressedTint;
  return {};
}

void Button::OnPointerDown(const PointerEvent&) { ++pressCount_; }

void Button::OnPointerUp(const PointerEvent&, bool) {
  // OnDisable may have zeroed the count while a finger was still down.
  if (pressCount_ > 0) --pressCount_;
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace sl
