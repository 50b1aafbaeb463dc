#pragma once
// Keeps the menu's 3D scenery (planets, the rocket) clear of its buttons, labels and title
// at every window shape. Each decoration has places to stand, in canvas units, in order of
// preference (the side margins of a landscape window first, then the gaps of the portrait
// layout); whenever the picture's size changes, each one takes the first place where its
// drawn outline, shrunk a little if need be, lies inside the picture and touches neither a
// kept-clear widget nor another decoration. One that fits nowhere is hidden.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiGeometry.h"

namespace sl {
class Camera;
class GameObject;
class RectTransform;
}  // namespace sl

namespace starlift {

class MenuDecorations : public sl::Component {
  SL_COMPONENT(MenuDecorations)
 public:
  /// Gap kept between a decoration and a widget or another decoration, canvas units.
  static constexpr float kClearance = 24.0f;

  struct Place {
    sl::Vector2 centre;  // canvas units; outside 0..1080 x 0..1920 in a landscape margin
    float radius = 100.0f;
  };
  struct Decoration {
    sl::Ref<sl::GameObject> object;
    /// Distance in front of the camera.
    float depth = 20.0f;
    std::vector<Place> places;
  };

  void Reflect(sl::FieldVisitor& v) override;
  void Update() override;

  /// Lays everything out again on the next frame (a decoration changed its look).
  void Invalidate() { laidOutWidth_ = laidOutHeight_ = 0; }
  /// Places every decoration for a picture of width x height pixels.
  void Layout(int width, int height);
  /// The canvas rectangle the object's meshes cover in a picture of width x height seen
  /// by `camera`; nullopt when it has no mesh or lies behind the camera.
  static std::optional<sl::UiRect> CanvasOutline(const sl::GameObject& object, const sl::Camera& camera,
                                                 int width, int height);

  std::vector<Decoration> decorations;
  std::vector<sl::Ref<sl::RectTransform>> keepClear;

 private:
  bool Fits(const sl::UiRect& outline, const sl::UiRect& visible, const std::vector<sl::UiRect>& taken) const;

  int laidOutWidth_ = 0;
  int laidOutHeight_ = 0;
};

}  // namespace starlift
