/*
 * Lays out the joystick and its neighbouring widgets from the player's settings. The first Apply
 * has Remember record the geometry as built; each Apply then restores that record, mirrored if the
 * stick goes right, and scales the stick on top. Working from the record keeps repeated calls from
 * adding up.
 */
#include "hud/JoystickLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "profile/JoystickSettings.h"

namespace starlift {

void JoystickLayout::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(joystick);
  sl::VisitList(v, "above", above);
  sl::VisitList(v, "opposite", opposite);
}

void JoystickLayout::Start() { Apply(JoystickSettings::OnRight(), JoystickSettings::Size()); }

// Has to run before Apply changes a widget, or altered values would be recorded as the built ones.
// Apply later finds the groups by their position in built_, so the order of the keep calls
// matters.
void JoystickLayout::Remember() {
  remembered_ = true;
  auto keep = [this](sl::RectTransform* rect) {
    if (rect == nullptr) return;
    const auto* image = rect->GetComponent<sl::Image>();
    built_.push_back({sl::Ref<sl::RectTransform>(rect), rect->anchorMin, rect->anchorMax, rect->pivot,
                      rect->sizeDelta, rect->anchoredPosition, image ? image->cornerRadius : 0.0f});
  };
  keep(joystick.Get());
  if (sl::RectTransform* stick = joystick.Get())
    for (const auto& child : stick->gameObject().children()) keep(child->GetComponent<sl::RectTransform>());
  // The first entry is the stick itself, hence the minus one.
  children_ = built_.empty() ? 0 : built_.size() - 1;
  for (const auto& ref : above) keep(ref.Get());
  for (const auto& ref : opposite) keep(ref.Get());
}

void JoystickLayout::Restore(const Built& built, bool mirrored) {
  sl::RectTransform* rect = built.rect.Get();
  if (rect == nullptr) return;
  rect->anchorMin = built.anchorMin;
  rect->anchorMax = built.anchorMax;
  rect->pivot = built.pivot;
  rect->sizeDelta = built.sizeDelta;
  rect->anchoredPosition = built.anchoredPosition;
  if (auto* image = rect->GetComponent<sl::Image>()) image->cornerRadius = built.cornerRadius;
  if (!mirrored) return;
  // The same place seen in a mirror across the canvas's middle.
  rect->anchorMin.x = 1.0f - built.anchorMax.x;
  // Reads the record, because the rect's own anchorMin.x was just overwritten. Anchors 0 to 0.25
  // become 0.75 to 1, and an offset of 30 becomes -30.
  rect->anchorMax.x = 1.0f - built.anchorMin.x;
  rect->pivot.x = 1.0f - built.pivot.x;
  rect->anchoredPosition.x = -built.anchoredPosition.x;
}

void JoystickLayout::Apply(bool right, int percent) {
  if (!remembered_) Remember();
  if (built_.empty()) return;
  const float scale = static_cast<float>(percent) / 100.0f;
  for (size_t i = 0; i < built_.size(); ++i) Restore(built_[i], right);

  // The stick and its ring and knob, all of a size: the knob's travel follows the stick's.
  for (size_t i = 0; i <= children_; ++i) {
    sl::RectTransform* rect = built_[i].rect.Get();
    if (rect == nullptr) continue;
    rect->sizeDelta = built_[i].sizeDelta * scale;
    // The radius scales with the size to keep the shape: 120 wide with radius 60 becomes 180 with
    // radius 90 at 150 percent.
    if (auto* image = rect->GetComponent<sl::Image>()) image->cornerRadius = built_[i].cornerRadius * scale;
  }
  // A taller stick pushes what stands above it up (canvas y grows downward).
  const float grown = built_[0].sizeDelta.y * (scale - 1.0f);
  // A stick built 200 high grows by 100 at 150 percent, so these move up 100; at 50 percent grown
  // is -100 and they move down.
  for (size_t i = children_ + 1; i < children_ + 1 + above.size() && i < built_.size(); ++i)
    if (sl::RectTransform* rect = built_[i].rect.Get()) rect->anchoredPosition.y -= grown;
}

}  // namespace starlift
