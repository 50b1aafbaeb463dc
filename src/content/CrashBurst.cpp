/*
 * Draws the crash as a function of one number, the seconds since it happened, so no piece keeps a
 * speed of its own. Play builds the objects the first time, hides the rocket's model, sets the age
 * to zero and shakes the camera. Pose then works out each place, size and fade afresh from the
 * time it is given. The pieces and their directions are two lists matched by index.
 */
#include "content/CrashBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "rocket/CameraMoving.h"
#include "rocket/RocketFly.h"

namespace starlift {

namespace {

constexpr float kFlashSeconds = 0.45f;
constexpr float kFlashSize = 5.0f;
constexpr float kLightSeconds = 0.6f;
constexpr float kLightIntensity = 5.0f;
constexpr sl::Color32 kFlashColor{255, 190, 110, 255};

/// Directions spread evenly over a sphere (the golden-angle spiral): a burst that looks
/// scattered without drawing from the game's random source.
sl::Vector3 SpreadDirection(int i, int count) {
  // Heights are evenly spaced, and the half step keeps clear of the poles: 18 pieces run from
  // about 0.944 down to -0.944. The ring is the sphere's radius at that height, so the result has
  // length 1.
  const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  const float angle = 2.39996323f * static_cast<float>(i);
  return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

// Fast at first, then slowing: halfway through the time, 0.875 of the way is done.
float EaseOut(float u) { return 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u); }

sl::Color32 WithAlpha(sl::Color32 c, float alpha) {
  return {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)};
}

}  // namespace

void CrashBurst::Reflect(sl::FieldVisitor& v) {
  SL_ASSET(shardMesh);
  SL_ASSET(flashMesh);
  SL_ASSET(shardMaterial);
  SL_ASSET(sparkMaterial);
  SL_ASSET(flashMaterial);
  SL_FIELD(age);
}

void CrashBurst::RegisterOperations() { sl::Operations::Register<CrashBurst>("Play", &CrashBurst::Play); }

sl::Event<>& CrashBurst::Trigger(RocketFly& fly) const { return fly.CrashEvent; }

void CrashBurst::Build() {
  sl::GameObject& root = gameObject().CreateChild("CrashBurst");
  holder = sl::Ref<sl::GameObject>(root);
  ownSparks = sparkMaterial ? sparkMaterial->Clone() : nullptr;
  ownFlash = flashMaterial ? flashMaterial->Clone() : nullptr;
  // Emptied together, since Pose uses one index for both lists.
  pieces.clear();
  directions.clear();
  for (int i = 0; i < kPieces; ++i) {
    sl::GameObject& piece = root.CreateChild("Debris");
    // Every third piece is a glowing spark, the rest hull shards.
    auto& renderer = piece.AddComponent<sl::MeshRenderer>(shardMesh, i % 3 == 0 ? ownSparks : shardMaterial);
    renderer.fadesNearCamera = false;
    pieces.emplace_back(piece);
    directions.push_back(SpreadDirection(i, kPieces));
  }
  sl::GameObject& ball = root.CreateChild("Flash");
  ball.AddComponent<sl::MeshRenderer>(flashMesh, ownFlash).fadesNearCamera = false;
  flash = sl::Ref<sl::GameObject>(ball);
  // The light outlasts the ball a little, on the burst's own object.
  auto& light = root.AddComponent<sl::Light>(sl::LightType::Point);
  light.color = kFlashColor;
  light.range = 60.0f;
  flashLight = sl::Ref<sl::Light>(light);
}

// Switches off renderers and not objects, so colliders and behaviours carry on. The burst's holder
// is a child too and is told apart by its reference, so Build has to come first.
void CrashBurst::HideModel() {
  for (auto& child : gameObject().children()) {
    if (child.get() == holder.Get()) continue;
    for (sl::MeshRenderer* renderer : child->GetComponentsInChildren<sl::MeshRenderer>(true)) renderer->enabled = false;
  }
}

void CrashBurst::Play() {
  // A later crash reuses the objects; Pose(0) brings them back to the start.
  if (!holder) Build();
  HideModel();
  holder->SetActive(true);
  age = 0.0f;
  Pose(0.0f);
  if (sl::Camera* camera = sl::Camera::Main(scene()))
    if (auto* follower = camera->GetComponent<CameraMoving>()) follower->Shake(kShakeSeconds, kShakeAmplitude);
}

void CrashBurst::Pose(float t) {
  // Stays at 1 after kSeconds, so whatever follows u holds still in the wreck.
  const float u = std::clamp(t / kSeconds, 0.0f, 1.0f);
  // Late in the burst the sparks burn out and the shards settle to their size in the wreck.
  const float settle = u < 0.55f ? 0.0f : (u - 0.55f) / 0.45f;
  // Zero until the burst ends; at t = 3.2 it is 0.9 * 2 = 1.8 units, and spin below is 1.2 + 0.25
  // * 2 = 1.7.
  const float drift = kDrift * std::max(0.0f, t - kSeconds);
  // The wreck tumbles on, slower than the burst threw it.
  const float spin = std::min(t, kSeconds) + 0.25f * std::max(0.0f, t - kSeconds);
  for (size_t i = 0; i < pieces.size(); ++i) {
    sl::GameObject* piece = pieces[i].Get();
    if (piece == nullptr) continue;
    // In reach, (i * 7) % 5 goes 0, 2, 4, 1, 3, so neighbours differ and distances span 2.475 to
    // 4.5 units.
    const sl::Vector3 dir = directions[i];
    // Pieces fly out at different speeds and tumble as they go.
    const float reach = kReach * (0.55f + 0.45f * static_cast<float>((i * 7) % 5) / 4.0f);
    sl::Transform& tf = piece->transform();
    tf.localPosition = dir * (reach * EaseOut(u) + drift);
    tf.localRotation = sl::Euler(sl::Vector3(400.0f * spin + 37.0f * static_cast<float>(i), 260.0f * spin,
                                             90.0f * static_cast<float>(i)));
    // Must match the test in Build that hands out the spark material. When settle reaches 1 a
    // spark has size 0 and a shard 0.6.
    const bool spark = i % 3 == 0;
    const float size = 1.0f - settle * (spark ? 1.0f : 1.0f - kWreckScale);
    tf.localScale = sl::Vector3((0.35f + 0.1f * static_cast<float>(i % 3)) * size);
  }
  // Alpha is set outright and not multiplied down, so a replay starts opaque again.
  if (ownSparks) ownSparks->color = WithAlpha(ownSparks->color, 1.0f - u);
  // The flash runs on its own shorter clock, growing from 1.5 to 5 before it is switched off.
  const float f = std::clamp(t / kFlashSeconds, 0.0f, 1.0f);
  if (sl::GameObject* ball = flash.Get()) {
    ball->transform().localScale = sl::Vector3(kFlashSize * (0.3f + 0.7f * EaseOut(f)));
    ball->SetActive(f < 1.0f);
  }
  if (ownFlash) ownFlash->color = WithAlpha(ownFlash->color, (1.0f - f) * (1.0f - f));
  // Reaches zero at 0.6 seconds; without the max it would go negative afterwards.
  if (sl::Light* light = flashLight.Get())
    light->intensity = kLightIntensity * std::max(0.0f, 1.0f - t / kLightSeconds);
}

}  // namespace starlift
