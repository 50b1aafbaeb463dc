#pragma once
// Conversions between our math types and Bullet's (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <type_traits>

#include "platform/core/Math.h"

namespace sl {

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

/// Puts an object's two transforms at a pose as its setters would (Bullet's rotation
/// arithmetic, its update counter bumped once per transform), but written row by row where
/// they lie: a transform built aside and copied in is read back in wide loads before its
/// narrow stores have landed, and the copy waits for them.
inline void PlaceBoth(btCollisionObject& object, const Vector3& position,
                      const Quaternion& rotation) {
  using Row = float __attribute__((vector_size(16)));
  // What the row copies assume of Bullet's layout: a float build, each basis row and the
  // origin a btVector3 of four btScalars with nothing else in it, copyable as bytes.
  static_assert(std::is_same_v<btScalar, float>, "Debian's Bullet is the float build");
  static_assert(sizeof(btVector3) == sizeof(Row) && alignof(btVector3) <= alignof(Row));
  static_assert(std::is_trivially_copyable_v<btVector3>);
  static_assert(sizeof(btMatrix3x3) == 3 * sizeof(btVector3));
  static_assert(sizeof(btTransform) == 4 * sizeof(btVector3));
  btMatrix3x3 basis;
  basis.setRotation(ToBt(rotation));
  const Row rows[4] = {{basis[0].x(), basis[0].y(), basis[0].z(), 0.0f},
                       {basis[1].x(), basis[1].y(), basis[1].z(), 0.0f},
                       {basis[2].x(), basis[2].y(), basis[2].z(), 0.0f},
                       {position.x, position.y, position.z, 0.0f}};
  for (btTransform* t : {&object.getWorldTransform(), &object.getInterpolationWorldTransform()}) {
    btScalar* to[4] = {t->getBasis()[0], t->getBasis()[1], t->getBasis()[2], t->getOrigin()};
    for (int i = 0; i < 4; ++i) std::memcpy(to[i], &rows[i], sizeof rows[i]);
  }
  // The counter is protected; a member pointer formed through a derived class reaches it.
  struct Counter : btCollisionObject {
    static_assert(std::is_same_v<decltype(Counter::m_updateRevision), int>);
    static int btCollisionObject::*Revision() { return &Counter::m_updateRevision; }
  };
  object.*Counter::Revision() += 2;
}

}  // namespace sl
