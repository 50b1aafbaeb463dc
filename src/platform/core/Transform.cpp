/*
 * Turns local position, rotation and scale into a world pose by combining them with the parent's,
 * and turns world values back into local ones when they are set. World() builds and caches the
 * pose, and a parented transform's getters draw on it. The local fields can be written directly
 * without any notice, so World() compares them with the values it last used.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace sl {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

namespace {
// Translation x rotation x scale, written out: the same numbers as multiplying the three.
Matrix4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  return Matrix4(Vector4(r[0] * scale.x, 0.0f), Vector4(r[1] * scale.y, 0.0f),
                 Vector4(r[2] * scale.z, 0.0f), Vector4(position, 1.0f));
}
}  // namespace

const Transform::WorldPose& Transform::World() const {
  const Transform* p = parent();
  // Updating the parent first brings the chain up to date from the root down, so the version
  // compared below is current.
  const WorldPose* above = p ? &p->World() : nullptr;
  WorldPose& w = world_;
  if (w.version != 0 && w.parent == p && (above == nullptr || w.parentVersion == above->version) &&
      w.localPosition == localPosition && w.localRotation == localRotation &&
      w.localScale == localScale)
    return w;
  w.localPosition = localPosition;
  w.localRotation = localRotation;
  w.localScale = localScale;
  w.parent = p;
  const Matrix4 local = LocalMatrix(localPosition, localRotation, localScale);
  if (above != nullptr) {
    w.parentVersion = above->version;
    w.matrix = above->matrix * local;
    // Rotation and scale are combined apart from the matrix, which alone carries the skew that an
    // uneven scale above a turned child produces.
    w.rotation = above->rotation * localRotation;
    w.scale = above->scale * localScale;
  } else {
    w.parentVersion = 0;
    w.matrix = local;
    w.rotation = localRotation;
    w.scale = localScale;
  }
  // One counter serves all transforms, so a rebuilt or different parent cannot show a version seen
  // before.
  w.version = ++lastVersion_;
  return w;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

// Roots, the common case, read their own fields.
Vector3 Transform::position() const {
  if (Transform* p = parent()) return p->TransformPoint(localPosition);
  return localPosition;
}

void Transform::SetPosition(const Vector3& world) {
  if (Transform* p = parent())
    localPosition = Vector3(glm::inverse(p->localToWorldMatrix()) * Vector4(world, 1.0f));
  else
    localPosition = world;
}

Quaternion Transform::rotation() const {
  if (parent() != nullptr) return World().rotation;
  return localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  if (Transform* p = parent())
    localRotation = glm::inverse(p->rotation()) * world;
  else
    localRotation = world;
}

Vector3 Transform::lossyScale() const {
  if (parent() != nullptr) return World().scale;
  return localScale;
}

// The step is turned but not scaled: (0, 2, 0) covers 2 world units whatever lossyScale() gives.
void Transform::Translate(const Vector3& delta) { SetPosition(position() + rotation() * delta); }

void Transform::Rotate(const Quaternion& localTurn) {
  // Multiplying on the right turns about the object's own axes; normalising stops rounding errors
  // building up over many steps.
  localRotation = glm::normalize(localRotation * localTurn);
}

void Transform::Rotate(const Vector3& eulerDeg) { Rotate(Euler(eulerDeg)); }

void Transform::Rotate(const Vector3& axis, float angleDeg) {
  // An axis this short has no usable direction, and normalising a zero one would give NaN.
  if (glm::length(axis) < 1e-12f) return;
  Rotate(glm::angleAxis(glm::radians(angleDeg), glm::normalize(axis)));
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform& Transform::GetChild(int index) const {
  return owner_->children().at(static_cast<size_t>(index))->transform();
}

}  // namespace sl
