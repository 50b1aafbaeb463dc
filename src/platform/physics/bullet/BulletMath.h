#pragma once
// Conversions between our math types and Bullet's (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include <type_traits>

#include "platform/core/Math.h"

namespace sl {

// Our vectors and quaternions are floats, and Debian's Bullet is its float build: the
// conversions below copy, never round, so a replay flies the same on every build.
static_assert(std::is_same_v<btScalar, float>, "Bullet's double build rounds differently");

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline bool IsIdentity(const btTransform& t) {
  return t.getOrigin().isZero() && t.getBasis() == btMatrix3x3::getIdentity();
}
inline btTransform MakeBtTransform(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

/// Teleports an object: both of its transforms at a pose.
inline void PlaceAt(btCollisionObject& object, const Vector3& position, const Quaternion& rotation) {
  const btTransform t = MakeBtTransform(position, rotation);
  object.setWorldTransform(t);
  object.setInterpolationWorldTransform(t);
}

}  // namespace sl
