#pragma once
// A horizontal slider: pressing or dragging along its rect sets `value` between minValue
// and maxValue; the fill rect stretches from the left up to the value and the handle sits
// at it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace sl {

class Slider : public Component, public PointerHandler {
  SL_COMPONENT(Slider)
 public:
  void Reflect(FieldVisitor& v) override;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  /// Raised with the new value when it changes through SetValue or a finger.
  Event<float> onValueChanged;
  /// Raised with the value when the finger that pressed or dragged it lets go (also when
  /// the pointer is lost), once per press.
  Event<float> onRelease;

  /// Sets the value clamped to the range (rounded with wholeNumbers).
  void SetValue(float newValue);
  /// The value as a fraction of the range, 0..1 (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { FollowPointer(e.position); }
  void OnDrag(const PointerEvent& e) override { FollowPointer(e.position); }
  void OnPointerUp(const PointerEvent& /*e*/, bool /*cancelled*/) override {
    if (interactable) onRelease.Invoke(value);
  }
  void Update() override { UpdateVisuals(); }
  /// Places the fill and the handle for the current value.
  void UpdateVisuals();

 private:
  void FollowPointer(Vector2 position);
};

}  // namespace sl
