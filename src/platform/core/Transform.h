#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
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
  /// Moves along world axes.
  void TranslateWorld(const Vector3& delta) { SetPosition(position() + delta); }
  /// Rotates about the object's own axes by Euler angles in degrees.
  void Rotate(const Vector3& eulerDeg);
  /// Rotates about one of its own axes.
  void Rotate(const Vector3& axis, float angleDeg);

  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

  Matrix4 localToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;

  int childCount() const;
  Transform& GetChild(int index) const;

 private:
  GameObject* owner_;
};

}  // namespace sl
