#pragma once
// Puts the run's on-screen joystick where the player wants it, when the run starts: on the
// left or the right of the screen and at 50..150 % of its size (JoystickSettings). On the
// right, the power-up panels move over to the left edge in mirror image, so the two thumbs
// swap places; what stands above the stick on its side moves up with a larger stick.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class RectTransform;
}

namespace starlift {

class JoystickLayout : public sl::Component {
  SL_COMPONENT(JoystickLayout)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  void Start() override;

  /// Lays the HUD out for a stick on the right (or left) at `percent` of its built size;
  /// always from the layout as built, so it may be applied again.
  void Apply(bool right, int percent);

  /// The stick's background; its children (ring, knob) grow with it.
  sl::Ref<sl::RectTransform> joystick;
  /// On the stick's side above it: they follow its side and its top.
  std::vector<sl::Ref<sl::RectTransform>> above;
  /// The other thumb's widgets, mirrored to the other side when the stick goes right.
  std::vector<sl::Ref<sl::RectTransform>> opposite;

 private:
  struct Built {
    sl::Ref<sl::RectTransform> rect;
    sl::Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    float cornerRadius = 0.0f;
  };
  void Remember();
  static void Restore(const Built& built, bool mirrored);

  bool remembered_ = false;
  std::vector<Built> built_;  // the stick, its children, then `above`, then `opposite`
  size_t children_ = 0;
};

}  // namespace starlift
