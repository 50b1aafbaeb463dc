#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace sl {

void Camera::Reflect(FieldVisitor& v) {
  SL_FIELD(fieldOfView);
  SL_FIELD(nearClipPlane);
  SL_FIELD(farClipPlane);
  SL_FIELD(backgroundColor);
  SL_FIELD(nearFadeStart);
  SL_FIELD(nearFadeEnd);
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const Quaternion q = glm::normalize(t.rotation());
  const Vector3 right = q * Vector3(1, 0, 0), up = q * Vector3(0, 1, 0),
                forward = q * Vector3(0, 0, 1);
  const Vector3 eye = t.position();
  // Rows: the picture's right, up, and "towards the viewer" (-forward). Keeping +X on the
  // right while looking along +Z mirrors the picture relative to a right-handed look-at,
  // so the renderer treats clockwise triangles as front faces.
  Matrix4 view(1.0f);
  for (int c = 0; c < 3; ++c) {
    view[c][0] = right[c];
    view[c][1] = up[c];
    view[c][2] = -forward[c];
  }
  view[3][0] = -glm::dot(right, eye);
  view[3][1] = -glm::dot(up, eye);
  view[3][2] = glm::dot(forward, eye);
  return view;
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, float aspect) const {
  const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = ProjectionMatrix(aspect) * view;
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

namespace {
Camera* FirstEnabledCamera(const GameObject& go) {
  if (go.destroyed() || !go.activeInHierarchy()) return nullptr;
  for (const auto& c : go.components())
    if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled) return camera;
  return nullptr;
}
}  // namespace

Camera* Camera::Main(const Scene& scene) {
  // The tag index answers the usual case; only a scene without a tagged camera is scanned.
  for (const GameObject* go : scene.Tagged("MainCamera"))
    if (Camera* camera = FirstEnabledCamera(*go)) return camera;
  for (const GameObject* go : scene.objects())
    if (Camera* camera = FirstEnabledCamera(*go)) return camera;
  return nullptr;
}

}  // namespace sl
