#include "content/RocketParts.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshFactory.h"

namespace starlift {

using sl::MeshFactory;
using sl::Vector3;

sl::Matrix4 RocketParts::At(Vector3 position, Vector3 eulerDeg, Vector3 size) {
  const sl::Matrix4 move = glm::translate(sl::Matrix4(1.0f), position);
  const sl::Matrix4 turn = glm::mat4_cast(sl::Euler(eulerDeg));
  // Applied right to left: size along the piece's own axes, then turn, then move, so the rotation
  // neither skews the piece nor swings its position.
  return move * turn * glm::scale(sl::Matrix4(1.0f), size);
}

void RocketParts::Tube(sl::MeshData& into, Vector3 centre, float r, float h, sl::Color32 color,
                       int segments) {
  into.Append(MeshFactory::Cylinder(segments), At(centre, Vector3(0.0f), Vector3(2 * r, h, 2 * r)), color);
}

void RocketParts::Nose(sl::MeshData& into, Vector3 base, float r, float h, sl::Color32 color, int segments) {
  // The cone is centred on its origin, so it is lifted by half its height: base y 2 with h 1 puts
  // the centre at 2.5.
  into.Append(MeshFactory::Cone(segments),
              At(base + Vector3(0, h * 0.5f, 0), Vector3(0.0f), Vector3(2 * r, h, 2 * r)), color);
}

// With h = 1 the cone is 1.6 tall and centred 0.5 below top, which puts its tip 0.3 above top.
void RocketParts::Bell(sl::MeshData& into, Vector3 top, float r, float h, sl::Color32 color) {
  // A cone cut short reads as a bell: its tip hides inside the body above.
  into.Append(MeshFactory::Cone(20),
              At(top + Vector3(0, -h * 0.5f, 0), Vector3(0.0f), Vector3(2 * r, h * 1.6f, 2 * r)), color);
}

void RocketParts::Fins(sl::MeshData& into, int count, float firstAngle, float inner, float reach, float span,
                       float centreY, float thickness, sl::Color32 color) {
  for (int i = 0; i < count; ++i) {
    const float angle = firstAngle + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    const float rad = glm::radians(angle);
    const float out = inner + reach * 0.5f;
    // A fin is a thin box turned to point away from the axis, swept back at its tip.
    const Vector3 centre(out * std::cos(rad), centreY, out * std::sin(rad));
    // The yaw is negated because a positive turn about Y carries +X towards -Z, while the centres
    // advance from +X towards +Z.
    into.Append(MeshFactory::Box(Vector3(reach, span, thickness)), At(centre, Vector3(0.0f, -angle, 0.0f)),
                color);
  }
}

void RocketParts::Block(sl::MeshData& into, Vector3 centre, Vector3 size, sl::Color32 color,
                        Vector3 eulerDeg) {
  into.Append(MeshFactory::Box(size), At(centre, eulerDeg), color);
}

void RocketParts::Ball(sl::MeshData& into, Vector3 centre, Vector3 size, sl::Color32 color) {
  into.Append(MeshFactory::Sphere(20, 12), At(centre, Vector3(0.0f), size), color);
}

sl::MeshData RocketParts::Trail(float width) {
  sl::MeshData trail;
  // One unit long from the nozzle down, so its length is its scale; faint and cool.
  trail.Append(MeshFactory::Cone(14), At(Vector3(0, -0.5f, 0), Vector3(180, 0, 0), Vector3(width, 1.0f, width)),
               {150, 200, 255, 70});
  return trail;
}

sl::MeshData RocketParts::Flame(float length, float width) {
  sl::MeshData flame;
  // Cones point up; turned over they hang from the nozzle with their tip down.
  flame.Append(MeshFactory::Cone(20),
               At(Vector3(0, -length * 0.5f, 0), Vector3(180, 0, 0), Vector3(width, length, width)),
               {255, 112, 34, 115});
  // Both cones start at the origin: with length 4 the outer one ends at y -4 and this core at
  // -1.76.
  flame.Append(MeshFactory::Cone(16),
               At(Vector3(0, -length * 0.22f, 0), Vector3(180, 0, 0),
                  Vector3(width * 0.55f, length * 0.44f, width * 0.55f)),
               {255, 228, 160, 235});
  flame.Append(
      MeshFactory::Sphere(16, 10),
      At(Vector3(0, -width * 0.1f, 0), Vector3(0.0f), Vector3(width * 0.9f, width * 0.5f, width * 0.9f)),
      {255, 170, 80, 170});
  return flame;
}

}  // namespace starlift
