#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace sl {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(Matrix4(1.0f), localScale);
  if (Transform* p = parent()) return p->localToWorldMatrix() * local;
  return local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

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
  if (Transform* p = parent()) return p->rotation() * localRotation;
  return localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  if (Transform* p = parent())
    localRotation = glm::inverse(p->rotation()) * world;
  else
    localRotation = world;
}

Vector3 Transform::lossyScale() const {
  if (Transform* p = parent()) return p->lossyScale() * localScale;
  return localScale;
}

void Transform::Translate(const Vector3& delta) { SetPosition(position() + rotation() * delta); }

void Transform::Rotate(const Vector3& eulerDeg) {
  localRotation = glm::normalize(localRotation * Euler(eulerDeg));
}

void Transform::Rotate(const Vector3& axis, float angleDeg) {
  if (glm::length(axis) < 1e-12f) return;
  localRotation =
      glm::normalize(localRotation * glm::angleAxis(glm::radians(angleDeg), glm::normalize(axis)));
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform& Transform::GetChild(int index) const {
  return owner_->children().at(static_cast<size_t>(index))->transform();
}

}  // namespace sl
