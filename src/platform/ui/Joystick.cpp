/*
 * Turns one finger's position into steering axes and draws the current axes back as the knob's
 * place. Down claims the stick by pointer id, drags from that id update the axes, and its release
 * frees the stick. The override and the device source are static, so they act on all joysticks at
 * once.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"

namespace sl {

Joystick::Joystick(const Joystick& other)
    : Component(other), PointerHandler(other), knob(other.knob), travelRadius(other.travelRadius) {}

void Joystick::Reflect(FieldVisitor& v) {
  SL_FIELD(knob);
  SL_FIELD(travelRadius);
}

Vector2 Joystick::AxesFromOffset(Vector2 offset, float radius) {
  if (!(radius > 0.0f)) return Vector2(0.0f);
  Vector2 a(offset.x / radius, -offset.y / radius);
  const float length = glm::length(a);
  // Scales back to the rim and keeps the direction: offset (30, -40) at radius 25 gives (1.2,
  // 1.6), length 2, hence (0.6, 0.8).
  if (!(length <= 1.0f)) a = length > 0.0f ? a / length : Vector2(0.0f);  // also catches NaN
  return a;
}

void Joystick::SetAxesOverride(float h, float v) {
  override_ = Vector2(std::clamp(h, -1.0f, 1.0f), std::clamp(v, -1.0f, 1.0f));
}

void Joystick::ClearAxesOverride() { override_.reset(); }

Vector2 Joystick::axes() const {
  if (override_) return *override_;
  if (held()) return fingerAxes_;
  return deviceAxes_ != nullptr ? deviceAxes_() : Vector2(0.0f);
}

float Joystick::radius() const {
  if (travelRadius > 0.0f) return travelRadius;
  const Vector2 background = RectTransform::FrameOf(&gameObject()).size;
  const float knobWidth = knob ? knob->SizeIn(background).x : 0.0f;
  // A background 200 wide with a knob of 80 gives 60, which keeps the knob's edge inside. The
  // fallback stays at least 1, so dividing by it is valid.
  const float r = (background.x - knobWidth) * 0.5f;
  return r > 0.0f ? r : std::max(background.x * 0.5f, 1.0f);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (held()) return;  // one finger steers; others pass over
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e, bool) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  fingerAxes_ = Vector2(0.0f);
  PlaceKnob(fingerAxes_);
}

void Joystick::OnDisable() {
  // A pointer id left here would make OnPointerDown ignore later presses.
  pointer_ = -1;
  fingerAxes_ = Vector2(0.0f);
}

void Joystick::Update() {
  if (!held()) PlaceKnob(axes());  // show keyboard, gamepad or automation steering
}

void Joystick::Follow(Vector2 position) {
  const UiFrame frame = RectTransform::FrameOf(&gameObject());
  const Vector2 centre = frame.space.Apply(frame.size * 0.5f);
  // Both points are taken into the background's own units, the ones radius() uses.
  const Vector2 offset = frame.space.Unapply(position) - frame.space.Unapply(centre);
  fingerAxes_ = AxesFromOffset(offset, radius());
  PlaceKnob(fingerAxes_);
}

void Joystick::PlaceKnob(Vector2 axesValue) {
  RectTransform* k = knob.Get();
  if (k == nullptr) return;
  k->anchorMin = k->anchorMax = k->pivot = Vector2(0.5f);
  // Axes have up positive but the canvas has y down, so y is flipped back.
  k->anchoredPosition = Vector2(axesValue.x, -axesValue.y) * radius();
}

}  // namespace sl
