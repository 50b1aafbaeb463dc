#pragma once
// Plain 2D geometry of the UI. Canvas units: the portrait reference of 1080 x 1920, x to the
// right and y down from the canvas's top-left corner.
#include <algorithm>

#include "platform/core/Math.h"

namespace sl {

/// Axis-aligned rectangle, min is the top-left corner.
struct UiRect {
  Vector2 min{0.0f};
  Vector2 max{0.0f};

  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

/// Maps a widget's own units (origin at its rect's top-left corner) to canvas units. UI
/// placement only scales and moves, so this is all a widget's frame needs.
struct UiSpace {
  Vector2 offset{0.0f};
  Vector2 scale{1.0f};

  Vector2 Apply(Vector2 local) const { return offset + scale * local; }
  /// Inverse of Apply; an axis scaled to 0 maps everything to 0.
  Vector2 Unapply(Vector2 canvas) const {
    Vector2 out;
    for (int i = 0; i < 2; ++i) out[i] = scale[i] != 0.0f ? (canvas[i] - offset[i]) / scale[i] : 0.0f;
    return out;
  }
  /// The rectangle (0,0)-(size) of this space in canvas units (a negative scale mirrors).
  UiRect Rect(Vector2 size) const {
    const Vector2 a = Apply(Vector2(0.0f)), b = Apply(size);
    return {glm::min(a, b), glm::max(a, b)};
  }
  /// This space followed by `inner` (inner maps a child's units into this space's units).
  UiSpace Then(const UiSpace& inner) const { return {Apply(inner.offset), scale * inner.scale}; }
};

}  // namespace sl
