/*
 * Streams a fixed set of specks past the main camera. The first pass scatters them through the
 * whole view. After that, each frame sends up again those that fell behind or ended too far ahead,
 * and stretches them all by the rocket's speed. This code moves a speck only by scattering it, so
 * the streaming comes from the camera's own climb.
 */
#include "content/SpaceDust.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Noise.h"
#include "rocket/RocketFly.h"

namespace starlift {

namespace {
// How far the specks reach sideways for each unit of height, a little past the view's edges.
constexpr float kSpreadX = 0.32f;
constexpr float kSpreadZ = 0.55f;
}  // namespace

void SpaceDust::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(count);
  SL_FIELD(nearest);
  SL_FIELD(farthest);
  SL_ASSET(mesh);
  SL_ASSET(material);
}

// Each call uses up one step of `draws`, so the sequence depends only on how many numbers were
// taken before.
float SpaceDust::Next01() { return sl::Noise::Random01(draws++, 9173u); }

void SpaceDust::Start() {
  sl::Camera* eye = sl::Camera::Main(scene());
  // Without a main camera the first scatter centres on this object instead.
  const sl::Vector3 at = eye ? eye->transform().position() : transform().position();
  for (int i = 0; i < count; ++i) {
    sl::GameObject& speck = gameObject().CreateChild("Speck");
    speck.AddComponent<sl::MeshRenderer>(mesh, material);
    Scatter(speck, at, true);
    specks.emplace_back(&speck);
  }
}

void SpaceDust::Scatter(sl::GameObject& speck, const sl::Vector3& eye, bool anywhere) {
  const float t = Next01();
  // Fresh specks appear far ahead; the first ones fill the whole view.
  const float height = anywhere ? nearest + (farthest - nearest) * t : farthest * (0.7f + 0.3f * t);
  // The sideways reach grows with height, which keeps the specks inside a widening cone: at height
  // 100 they land within 32 units in x and 55 in z.
  const sl::Vector3 offset((Next01() * 2.0f - 1.0f) * kSpreadX * height, height,
                           (Next01() * 2.0f - 1.0f) * kSpreadZ * height);
  speck.transform().SetPosition(eye + offset);
}

void SpaceDust::Update() {
  sl::Camera* eye = sl::Camera::Main(scene());
  if (eye == nullptr) return;
  const sl::Vector3 at = eye->transform().position();
  float speed = 2.0f;
  if (sl::GameObject* rocket = scene().FindWithTag("Rocket"))
    if (auto* fly = rocket->GetComponent<RocketFly>()) speed = fly->speed;
  // Speed 2, the fallback when no rocket is found, gives a stretch of 1.8; the limits keep a speck
  // visible at rest and bounded in a jump.
  const float stretch = std::clamp(speed * 0.9f, 0.4f, 80.0f);
  for (auto& ref : specks) {
    sl::GameObject* speck = ref.Get();
    if (speck == nullptr) continue;
    const sl::Vector3 p = speck->transform().position();
    // With the default range a speck is replaced below 6 or above 384 units over the camera. The
    // replacement lands between 224 and 320, well inside both limits, so it isn't scattered again
    // at once.
    if (p.y < at.y + nearest * 0.5f || p.y > at.y + farthest * 1.2f) Scatter(*speck, at, false);
    speck->transform().localScale = sl::Vector3(1.0f, stretch, 1.0f);
  }
}

}  // namespace starlift
