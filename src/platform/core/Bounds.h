#pragma once
// An axis-aligned box by centre and size: a mesh's local box, a collider's world box.
#include <algorithm>

#include "platform/core/Math.h"

namespace sl {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 size{0.0f};

  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }

  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
    return {(lo + hi) * 0.5f, hi - lo};
  }
  /// Grows the box to contain the point.
  void Encapsulate(const Vector3& point) {
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
  }
  bool Contains(const Vector3& point) const {
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x &&
           point.y <= hi.y && point.z <= hi.z;
  }
};

}  // namespace sl
