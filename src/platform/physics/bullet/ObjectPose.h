#pragma once
// Reading an object's world pose and scale the way the physics world does on every step
// (private to the physics module).
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/bullet/Records.h"

namespace sl {

// Roots are the common case (every planet, asteroid and pick-up): read their fields
// directly instead of walking up the hierarchy.
inline Pose WorldPose(const GameObject& go) {
  const Transform& t = go.transform();
  if (go.parent() == nullptr) return Pose{t.localPosition, t.localRotation};
  return Pose{t.position(), t.rotation()};
}

inline Vector3 WorldScale(const GameObject& go) {
  const Transform& t = go.transform();
  return go.parent() == nullptr ? t.localScale : t.lossyScale();
}

inline bool Finite(const Pose& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
         std::isfinite(p.position.z) && std::isfinite(p.rotation.x) &&
         std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w);
}

}  // namespace sl
