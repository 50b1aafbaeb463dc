#include "content/PowerUpIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace starlift {

namespace {

using sl::Vector2;

constexpr float kPi = 3.14159265f;
/// One pixel in icon units (the icon spans -1..1, y down).
constexpr float kPixel = 2.0f / PowerUpIcons::kSize;

/// Distance from p to the segment ab.
float ToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

/// How far p lies inside a convex polygon given clockwise on screen (negative outside;
/// exact inside, close enough outside for a soft edge).
float InsideConvex(Vector2 p, const std::vector<Vector2>& corners) {
  float inside = 1e9f;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const Vector2 edge = glm::normalize(b - a);
    const Vector2 inward(-edge.y, edge.x);
    inside = std::min(inside, glm::dot(p - a, inward));
  }
  return inside;
}

/// Coverage of a shape from how far inside it the pixel's centre lies.
float Coverage(float inside) { return std::clamp(inside / kPixel + 0.5f, 0.0f, 1.0f); }

/// A stroke of half-width r along the segment.
float Stroke(Vector2 p, Vector2 a, Vector2 b, float r) { return Coverage(r - ToSegment(p, a, b)); }

using Shape = std::function<float(Vector2)>;

/// White at the shape's coverage, with a faint dark rim so it reads over any fill.
std::shared_ptr<sl::Sprite> Draw(const std::string& name, const Shape& shape) {
  constexpr int n = PowerUpIcons::kSize;
  return sl::Sprite::Generate(name, n, n, [&shape](int px, int py) {
    const Vector2 p((px + 0.5f) / n * 2.0f - 1.0f, (py + 0.5f) / n * 2.0f - 1.0f);
    const float body = shape(p);
    // The rim: the shape grown by three pixels in each direction, dark and faint.
    float rim = 0.0f;
    for (const Vector2 d : {Vector2(3, 0), Vector2(-3, 0), Vector2(0, 3), Vector2(0, -3)})
      rim = std::max(rim, shape(p + d * kPixel));
    const float alpha = std::max(body, rim * 0.45f);
    const float white = alpha > 0.0f ? body / alpha : 0.0f;
    const auto level = static_cast<uint8_t>(std::lround(20.0f + 235.0f * white));
    return sl::Color32{level, level, level, static_cast<uint8_t>(std::lround(alpha * 255.0f))};
  });
}

float Union(std::initializer_list<float> parts) { return std::max(parts); }

}  // namespace

std::shared_ptr<sl::Sprite> PowerUpIcons::Shield() {
  return Draw("ShieldIcon", [](Vector2 p) {
    // A heater shield: straight sides, a point at the bottom, a notch of light inside.
    const float outline = Coverage(InsideConvex(
        p, {{-0.62f, -0.72f}, {0.62f, -0.72f}, {0.62f, 0.05f}, {0.0f, 0.8f}, {-0.62f, 0.05f}}));
    const float inner = Coverage(InsideConvex(
        p, {{-0.44f, -0.54f}, {0.0f, -0.54f}, {0.0f, 0.56f}, {-0.44f, 0.0f}}));
    return std::clamp(outline - 0.55f * inner, 0.0f, 1.0f);
  });
}

std::shared_ptr<sl::Sprite> PowerUpIcons::Freeze() {
  return Draw("FreezeIcon", [](Vector2 p) {
    // Six arms, each with two twigs.
    float cover = 0.0f;
    for (int arm = 0; arm < 6; ++arm) {
      const float a = kPi / 3.0f * static_cast<float>(arm);
      const Vector2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
      cover = Union({cover, Stroke(p, Vector2(0.0f), dir * 0.78f, 0.075f)});
      const Vector2 fork = dir * 0.45f;
      for (float s : {-1.0f, 1.0f})
        cover = Union({cover, Stroke(p, fork, fork + (dir + side * s) * 0.2f, 0.06f)});
    }
    return cover;
  });
}

std::shared_ptr<sl::Sprite> PowerUpIcons::HyperJump() {
  return Draw("HyperJumpIcon", [](Vector2 p) {
    // An arrow shooting up, with speed lines trailing below it.
    const float head = Coverage(InsideConvex(p, {{0.0f, -0.85f}, {0.5f, -0.2f}, {-0.5f, -0.2f}}));
    const float shaft = Coverage(InsideConvex(
        p, {{-0.17f, -0.25f}, {0.17f, -0.25f}, {0.17f, 0.35f}, {-0.17f, 0.35f}}));
    const float lines = Union({Stroke(p, {-0.4f, 0.1f}, {-0.4f, 0.55f}, 0.05f),
                               Stroke(p, {0.4f, 0.1f}, {0.4f, 0.55f}, 0.05f),
                               Stroke(p, {0.0f, 0.52f}, {0.0f, 0.85f}, 0.06f)});
    return Union({head, shaft, lines});
  });
}

std::shared_ptr<sl::Sprite> PowerUpIcons::Booster() {
  return Draw("BoosterIcon", [](Vector2 p) {
    // Two chevrons pointing up: the points double.
    float cover = 0.0f;
    for (float y : {-0.3f, 0.25f})
      cover = Union({cover, Stroke(p, {-0.55f, y + 0.35f}, {0.0f, y - 0.2f}, 0.12f),
                     Stroke(p, {0.0f, y - 0.2f}, {0.55f, y + 0.35f}, 0.12f)});
    return cover;
  });
}

std::shared_ptr<sl::Sprite> PowerUpIcons::Flashlight() {
  return Draw("FlashlightIcon", [](Vector2 p) {
    // A torch lying at the bottom, its beam widening upward.
    const float body = Coverage(InsideConvex(
        p, {{-0.16f, 0.3f}, {0.16f, 0.3f}, {0.16f, 0.85f}, {-0.16f, 0.85f}}));
    const float head = Coverage(InsideConvex(
        p, {{-0.3f, 0.08f}, {0.3f, 0.08f}, {0.16f, 0.3f}, {-0.16f, 0.3f}}));
    const float beam = Coverage(InsideConvex(
        p, {{-0.7f, -0.85f}, {0.7f, -0.85f}, {0.26f, 0.0f}, {-0.26f, 0.0f}}));
    return Union({body, head, beam * 0.55f});
  });
}

}  // namespace starlift
