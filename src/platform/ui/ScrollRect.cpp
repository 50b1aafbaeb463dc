/*
 * Moves a content rect by writing its anchoredPosition, from pointer events during a drag and from
 * Update afterwards. OnBeginDrag records where pointer and content started, and OnDrag places the
 * content from those starts. Update measures the velocity from the content's movement between
 * frames, then glides on it once OnEndDrag has cleared the pointer id. BoundsOffset gives the
 * correction back into view for the elastic and clamped modes.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace sl {

namespace {
// Resistance of an elastic view pulled past its edge: the further, the harder.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Approaches viewSize as the pull grows: in a view of 100, a pull of 100 gives (1 - 1 / 1.55) *
  // 100, about 35.
  const float magnitude = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
  return overStretch < 0.0f ? -magnitude : magnitude;
}
}  // namespace

void ScrollRect::Reflect(FieldVisitor& v) {
  SL_FIELD(content);
  SL_FIELD(horizontal);
  SL_FIELD(vertical);
  int movement = static_cast<int>(movementType);
  v.Visit("movementType", movement);
  movementType = static_cast<MovementType>(std::clamp(movement, 0, 2));
  SL_FIELD(elasticity);
  SL_FIELD(inertia);
  SL_FIELD(decelerationRate);
  SL_FIELD(velocity);
}

Vector2 ScrollRect::CanvasToContentParent(Vector2 canvasDelta) const {
  const UiFrame parent = RectTransform::FrameOf(content->gameObject().parent());
  // Subtracting the mapped zero cancels the parent's origin, since a delta must only be scaled.
  // The caller has to make sure content exists.
  return parent.space.Unapply(canvasDelta) - parent.space.Unapply(Vector2(0.0f));
}

Vector2 ScrollRect::BoundsOffset(Vector2 position) const {
  RectTransform* c = content.Get();
  if (c == nullptr) return Vector2(0.0f);
  const UiSpace parentSpace = RectTransform::FrameOf(c->gameObject().parent()).space;
  // Both rects in the content's parent units.
  const UiRect contentCanvas = c->CanvasRect();
  const UiRect viewCanvas = RectTransform::FrameOf(&gameObject()).CanvasRect();
  auto toParent = [&](const UiRect& r) {
    const Vector2 a = parentSpace.Unapply(r.min), b = parentSpace.Unapply(r.max);
    return UiRect{glm::min(a, b), glm::max(a, b)};
  };
  UiRect content = toParent(contentCanvas);
  const UiRect view = toParent(viewCanvas);
  // The rects hold for the current anchoredPosition; this shift tests another position without
  // moving the content.
  const Vector2 shift = position - c->anchoredPosition;
  content.min += shift;
  content.max += shift;
  Vector2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if (!AxisOn(axis)) continue;
    // Content smaller than the view may sit anywhere inside it.
    const float excess = view.size()[axis] - content.size()[axis];
    float lo = content.min[axis], hi = content.max[axis];
    // The slack widens the content's extent to the view's size, split by the pivot. A view of 100,
    // content of 60 and pivot 0.5 put 20 on each side.
    if (excess > 0.0f) {
      lo -= excess * c->pivot[axis];
      hi += excess * (1.0f - c->pivot[axis]);
    }
    const float minOffset = view.min[axis] - lo;
    const float maxOffset = view.max[axis] - hi;
    // The margin keeps rounding noise from counting as out of bounds.
    if (minOffset < -0.001f) offset[axis] = minOffset;
    else if (maxOffset > 0.001f) offset[axis] = maxOffset;
  }
  return offset;
}

void ScrollRect::OnPotentialDrag(const PointerEvent&) {
  if (!dragging()) velocity = Vector2(0.0f);  // a touch stops a glide
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (dragging() || !content) return;
  dragPointer_ = e.pointerId;
  pointerStart_ = e.pressPosition;  // the content keeps to the finger from where it touched
  contentStart_ = content->anchoredPosition;
  // Restarts the speed measurement, so a move made before the drag does not count as finger speed.
  previousPosition_ = contentStart_;
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* c = content.Get();
  if (e.pointerId != dragPointer_ || c == nullptr) return;
  const Vector2 delta = CanvasToContentParent(e.position - pointerStart_);
  Vector2 position = c->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis)
    if (AxisOn(axis)) position[axis] = contentStart_[axis] + delta[axis];
  if (movementType != MovementType::Unrestricted) {
    const Vector2 offset = BoundsOffset(position);
    const Vector2 view = CanvasToContentParent(RectTransform::FrameOf(&gameObject()).CanvasRect().size());
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] == 0.0f) continue;
      // Goes fully back to the edge, then the elastic mode returns the damped part of the pull:
      // 100 too far in a view of 100 ends about 35 beyond the edge.
      position[axis] += offset[axis];
      if (movementType == MovementType::Elastic)
        position[axis] -= RubberDelta(offset[axis], std::abs(view[axis]));
    }
  }
  c->anchoredPosition = position;
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
  if (e.pointerId != dragPointer_) return;
  // Cleared before the event, so listeners see dragging() as false; velocity is kept for the
  // glide.
  dragPointer_ = -1;
  onEndDrag.Invoke();
}

void ScrollRect::Update() {
  RectTransform* c = content.Get();
  const float dt = Time::unscaledDeltaTime;
  if (c == nullptr || dt <= 0.0f) return;
  Vector2 position = c->anchoredPosition;
  if (!dragging()) {
    const Vector2 offset =
        movementType == MovementType::Elastic ? BoundsOffset(position) : Vector2(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
      if (!AxisOn(axis)) {
        velocity[axis] = 0.0f;
      } else if (offset[axis] != 0.0f) {
        // Exponential approach, independent of the frame rate: elasticity 0.1 and dt 0.1 close
        // about 0.63 of the gap.
        const float pull = elasticity > 0.0f ? 1.0f - std::exp(-dt / elasticity) : 1.0f;
        position[axis] += offset[axis] * pull;
        velocity[axis] = 0.0f;
      } else if (inertia) {
        // The rate is per second, so 0.135 over half a second keeps about 0.37 of the speed.
        velocity[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
        position[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += BoundsOffset(position);
    c->anchoredPosition = position;
  } else if (inertia) {
    // Follows the finger's speed, smoothed over a few frames.
    const Vector2 fingerVelocity = (position - previousPosition_) / dt;
    // A frame of 0.02 s blends in a fifth; the cap prevents overshoot on frames longer than 0.1 s.
    velocity = glm::mix(velocity, fingerVelocity, std::min(1.0f, dt * 10.0f));
  }
  previousPosition_ = c->anchoredPosition;
}

}  // namespace sl
