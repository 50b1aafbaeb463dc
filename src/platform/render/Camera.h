#pragma once
// A perspective camera looking along its object's forward (+Z) axis, with its right (+X)
// axis to the right of the picture and its up (+Y) axis up.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sl {

class Scene;

class Camera : public Component {
  SL_COMPONENT(Camera)
 public:
  void Reflect(FieldVisitor& v) override;

  /// World to view space (view space looks down -Z as OpenGL expects).
  Matrix4 ViewMatrix() const;
  /// Perspective projection for a picture of the given width / height.
  Matrix4 ProjectionMatrix(float aspect) const;
  /// A world point in the picture: x, y in 0..1 from the bottom-left corner, z the distance
  /// in front of the camera (negative: behind it).
  Vector3 WorldToViewportPoint(const Vector3& world, float aspect) const;

  /// The camera that draws a scene: the first enabled one on an active object tagged
  /// "MainCamera", else the first enabled one on an active object; nullptr if none.
  static Camera* Main(const Scene& scene);

  /// Vertical field of view, degrees (kept within 1..179 when drawing).
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Fills the picture where there is no sky material.
  Color32 backgroundColor{3, 5, 14, 255};
  /// Objects passing close by fade out instead of filling the picture: fully drawn while
  /// their box stays nearFadeEnd or more from the camera, gone at nearFadeStart. 0 (the
  /// default) for nearFadeEnd draws everything. Renderers can opt out (MeshRenderer).
  float nearFadeStart = 0.0f;
  float nearFadeEnd = 0.0f;
};

}  // namespace sl
