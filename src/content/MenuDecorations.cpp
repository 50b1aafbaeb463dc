/*
 * Fits 3D objects into the free space of a 2D layout by projecting their bounds onto the canvas
 * and testing rectangles. Update starts a layout when the screen size differs from the last one
 * used. Layout measures each decoration at scale 1, then tries its places at shrinking sizes until
 * one fits. Decorations are handled in list order and each placed outline becomes an obstacle, so
 * earlier entries have first choice.
 */
#include "content/MenuDecorations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace starlift {

namespace {

bool Overlap(const sl::UiRect& a, const sl::UiRect& b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

sl::UiRect Inflated(sl::UiRect r, float by) {
  r.min -= sl::Vector2(by);
  r.max += sl::Vector2(by);
  return r;
}

// The object's meshes with every child's, as world-space corner points.
void Corners(const sl::GameObject& object, std::vector<sl::Vector3>& out) {
  if (object.destroyed()) return;
  if (const auto* renderer = object.GetComponent<sl::MeshRenderer>(); renderer != nullptr && renderer->mesh) {
    const sl::Bounds& b = renderer->mesh->bounds();
    const sl::Vector3 lo = b.min(), hi = b.max();
    // The three low bits of i pick the low or high side on each axis: i = 5 takes high x, low y,
    // high z.
    for (int i = 0; i < 8; ++i)
      out.push_back(object.transform().TransformPoint(
          {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  }
  for (const auto& child : object.children()) Corners(*child, out);
}

}  // namespace

void MenuDecorations::Reflect(sl::FieldVisitor& v) { sl::VisitList(v, "keepClear", keepClear); }

void MenuDecorations::Update() {
  // Invalidate works through this test: it sets the remembered size to zero, which no longer
  // matches a real screen.
  if (sl::Screen::width() == laidOutWidth_ && sl::Screen::height() == laidOutHeight_) return;
  Layout(sl::Screen::width(), sl::Screen::height());
}

std::optional<sl::UiRect> MenuDecorations::CanvasOutline(const sl::GameObject& object, const sl::Camera& camera,
                                                         int width, int height) {
  std::vector<sl::Vector3> corners;
  Corners(object, corners);
  if (corners.empty() || width <= 0 || height <= 0) return std::nullopt;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const sl::UiSpace canvas = sl::Canvas::ScreenMapping(width, height);
  constexpr float kFar = std::numeric_limits<float>::max();
  // Starts inside out, so the first corner sets both min and max.
  sl::UiRect outline{sl::Vector2(kFar), sl::Vector2(-kFar)};
  for (const sl::Vector3& corner : corners) {
    const sl::Vector3 viewport = camera.WorldToViewportPoint(corner, aspect);
    // One corner at or before the near plane rejects the whole object, since its projection would
    // not give a usable outline.
    if (viewport.z <= camera.nearClipPlane) return std::nullopt;
    // Viewport y runs up and pixel y runs down: 0.25 in a picture 1000 high becomes pixel row 750.
    const sl::Vector2 pixel(viewport.x * static_cast<float>(width), (1.0f - viewport.y) * static_cast<float>(height));
    const sl::Vector2 point = canvas.Unapply(pixel);
    outline.min = glm::min(outline.min, point);
    outline.max = glm::max(outline.max, point);
  }
  return outline;
}

bool MenuDecorations::Fits(const sl::UiRect& outline, const sl::UiRect& visible,
                           const std::vector<sl::UiRect>& taken) const {
  if (outline.min.x < visible.min.x || outline.min.y < visible.min.y || outline.max.x > visible.max.x ||
      outline.max.y > visible.max.y)
    return false;
  return std::none_of(taken.begin(), taken.end(), [&](const sl::UiRect& r) { return Overlap(outline, r); });
}

void MenuDecorations::Layout(int width, int height) {
  laidOutWidth_ = width;
  laidOutHeight_ = height;
  const sl::Camera* camera = sl::Camera::Main(scene());
  if (camera == nullptr || width <= 0 || height <= 0) return;

  const sl::UiSpace canvas = sl::Canvas::ScreenMapping(width, height);
  const sl::UiRect visible{canvas.Unapply(sl::Vector2(0.0f)),
                           canvas.Unapply(sl::Vector2(static_cast<float>(width), static_cast<float>(height)))};
  // Holds the active widgets first, then each decoration as it is placed. Inactive widgets reserve
  // no room.
  std::vector<sl::UiRect> taken;
  for (const auto& ref : keepClear)
    if (const sl::RectTransform* rect = ref.Get(); rect != nullptr && rect->isActiveAndEnabled())
      taken.push_back(Inflated(rect->CanvasRect(), kClearance));

  const sl::Transform& eye = camera->transform();
  // Half the height of the view at distance 1. The clamp keeps the angle below 90 degrees, where
  // the tangent has no finite value. A 60 degree view gives about 0.577, so 11.5 world units at
  // depth 20.
  const float tanHalf = std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  for (Decoration& decoration : decorations) {
    sl::GameObject* object = decoration.object.Get();
    if (object == nullptr) continue;
    // The size of the drawn outline at scale 1, to turn a radius on the canvas into a scale.
    object->transform().localScale = sl::Vector3(1.0f);
    // Measured in the middle of the view at the depth it will stand at, so the size found carries
    // over to the places.
    object->transform().SetPosition(eye.position() + eye.forward() * decoration.depth);
    const auto unit = CanvasOutline(*object, *camera, width, height);
    bool placed = false;
    for (const Place& place : decoration.places) {
      if (!unit || placed) break;
      const float unitRadius = std::max(unit->size().x, unit->size().y) * 0.5f;
      if (unitRadius <= 0.0f) break;
      const sl::Vector2 pixel = canvas.Apply(place.centre);
      // Turns the pixel into the range -1 to 1 across the view, with y flipped to run up: pixel
      // 750 of 1000 gives x = 0.5.
      const float ndcX = pixel.x / static_cast<float>(width) * 2.0f - 1.0f;
      const float ndcY = 1.0f - pixel.y / static_cast<float>(height) * 2.0f;
      const sl::Vector3 at = eye.position() + eye.forward() * decoration.depth +
                             eye.right() * (ndcX * tanHalf * aspect * decoration.depth) +
                             eye.up() * (ndcY * tanHalf * decoration.depth);
      // World units per canvas unit at the decoration's depth.
      const float perUnit = canvas.scale.y * 2.0f * tanHalf * decoration.depth / static_cast<float>(height);
      // Shrunk step by step before giving the place up.
      for (float share : {1.0f, 0.85f, 0.72f, 0.6f}) {
        object->transform().SetPosition(at);
        // A place of radius 100 at share 0.85, with a unit radius of 50, gives scale 1.7.
        object->transform().localScale = sl::Vector3(place.radius * share / unitRadius);
        auto outline = CanvasOutline(*object, *camera, width, height);
        if (!outline) continue;
        // The outline's centre on the place, whatever the model's origin.
        const sl::Vector2 off = place.centre - outline->center();
        // Canvas y runs down, so the vertical correction is subtracted along the camera's up.
        object->transform().SetPosition(at + eye.right() * (off.x * perUnit) - eye.up() * (off.y * perUnit));
        // Measured again because perspective can change the outline as the object moves.
        outline = CanvasOutline(*object, *camera, width, height);
        if (outline && Fits(*outline, visible, taken)) {
          // Only the stored rectangle is enlarged, not the outline being tested, so the gap is one
          // clearance and not two.
          taken.push_back(Inflated(*outline, kClearance));
          placed = true;
          break;
        }
      }
    }
    // Outlines are measured whether or not the object is active, so one hidden here can return at
    // a later layout.
    object->SetActive(placed);
  }
}

}  // namespace starlift
