#pragma once
// Conversions between our math types and Bullet's (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace sl {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeBtTransform(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

/// Sets a transform part by part where it lies. A transform built aside and copied in is
/// read back in wide loads before its narrow stores have landed, and the copy waits for
/// them: on every step, for every spinning asteroid. (Bullet's own update counter, which
/// the setters bump, is read by none of the rigid-body code.)
inline void WriteInPlace(btTransform& target, const Vector3& position, const Quaternion& rotation) {
  target.getBasis().setRotation(ToBt(rotation));
  target.getOrigin().setValue(position.x, position.y, position.z);
}

}  // namespace sl
