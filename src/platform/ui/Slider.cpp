/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. A pointer
 * position becomes a fraction of the rect's canvas width and passes through SetNormalizedValue to
 * SetValue, which raises onValueChanged. Update places the visuals again, so a value written
 * directly to the field shows up too.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"

namespace sl {

namespace {
[[maybe_unused]] const bool registered = [] {
  Operations::Register<Slider>("SetValue", &Slider::SetValue);
  return true;
}();
}  // namespace

void Slider::Reflect(FieldVisitor& v) {
  SL_FIELD(minValue);
  SL_FIELD(maxValue);
  SL_FIELD(value);
  SL_FIELD(wholeNumbers);
  SL_FIELD(interactable);
  SL_FIELD(fillRect);
  SL_FIELD(handleRect);
}

void Slider::SetValue(float newValue) {
  // Sorted because the ends may be reversed, which std::clamp does not allow.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float v = std::isnan(newValue) ? lo : std::clamp(newValue, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Also stops a listener that sets the same value again from recursing.
  if (v == value) return;
  value = v;
  UpdateVisuals();
  onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  if (range == 0.0f || std::isnan(value)) return 0.0f;
  // Reversed ends work too: from 10 to 0, a value of 2 gives -8 / -10 = 0.8.
  return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = n;
  }
  if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

void Slider::FollowPointer(Vector2 position) {
  if (!interactable) return;
  const UiRect rect = RectTransform::FrameOf(&gameObject()).CanvasRect();
  const float width = rect.size().x;
  if (width <= 0.0f) return;
  SetNormalizedValue((position.x - rect.min.x) / width);
}

}  // namespace sl
