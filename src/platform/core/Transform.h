#pragma once
// Position, rotation and scale of a GameObject relative to its parent. The world pose is
// kept with the local values and the parent's version it was made from, so it is worked
// out again only when this transform or one above it changed.
#include <cstdint>

#include "platform/core/Math.h"

namespace sl {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vector3 localPosition{0.0f};
  Quaternion localRotation = kIdentity;
  Vector3 localScale{1.0f};

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& deg) { SetRotation(Euler(deg)); }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation); }
  void SetLocalEulerAngles(const Vector3& deg) { localRotation = Euler(deg); }
  /// Scale of the object in the world (product of the local scales up the tree).
  Vector3 lossyScale() const;

  /// Moves along the object's own axes (local space), like a rocket climbing on its own up.
  void Translate(const Vector3& delta);
  /// Turns by `localTurn` about the object's own axes (a turn worked out once can be
  /// applied step after step).
  void Rotate(const Quaternion& localTurn);
  /// Rotates about the object's own axes by Euler angles in degrees.
  void Rotate(const Vector3& eulerDeg);
  /// Rotates about one of its own axes.
  void Rotate(const Vector3& axis, float angleDeg);

  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

  const Matrix4& localToWorldMatrix() const { return World().matrix; }
  Vector3 TransformPoint(const Vector3& local) const;

  int childCount() const;
  Transform& GetChild(int index) const;

 private:
  struct WorldPose {
    // What it was made from.
    Vector3 localPosition{0.0f};
    Quaternion localRotation = kIdentity;
    Vector3 localScale{1.0f};
    const Transform* parent = nullptr;
    uint64_t parentVersion = 0;
    /// New with every change; 0 until first made.
    uint64_t version = 0;
    Matrix4 matrix{1.0f};
    Quaternion rotation = kIdentity;
    Vector3 scale{1.0f};
  };
  const WorldPose& World() const;

  GameObject* owner_;
  mutable WorldPose world_;
  static inline uint64_t lastVersion_ = 0;
};

}  // namespace sl
