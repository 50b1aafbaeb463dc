/*
 * Fades a material from opaque to clear in quarter-second steps. Update looks up the tagged rocket
 * and keeps its RocketFly, from which AnimationPlay takes the duration before it starts Fade.
 * Start, AnimationPlay and Fade all set the opacity through SetAlpha.
 */
#include "rocket/ShieldAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "rocket/RocketFly.h"

namespace starlift {

void ShieldAnimation::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(rocket);
  SL_FIELD(rocketScript);
  SL_FIELD(time);
}

void ShieldAnimation::RegisterOperations() {
  sl::Operations::Register<ShieldAnimation>("AnimationPlay", &ShieldAnimation::AnimationPlay);
}

void ShieldAnimation::Start() { SetAlpha(0.0f); }

void ShieldAnimation::Update() {
  if (rocketScript) return;
  rocket = scene().FindWithTag("Rocket");
  rocketScript = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
}

void ShieldAnimation::AnimationPlay() {
  SetAlpha(1.0f);
  RocketFly* fly = rocketScript.Get();
  if (!rocket || fly == nullptr || fly->isGameOver) return;
  time = fly->shieldTime * fly->resourceTime;
  StartRoutine(Fade());
}

sl::Routine ShieldAnimation::Fade() {
  // Steps of a quarter second; a time that is not a whole number of them takes one more
  // step, which ends a little below clear.
  const float period = kPeriod;
  // A time of 7 seconds gives 28 steps, each taking 1/28 off the opacity. A time of 0 gives no
  // steps, so the sphere goes clear at once.
  const float count = time / period;
  const float dec = 1.0f / count;
  float i = 0.0f;
  float alpha = 1.0f;
  while (i < count) {
    alpha -= dec;
    SetAlpha(alpha);
    co_await sl::WaitSeconds{period};
    i += 1.0f;
  }
  SetAlpha(0.0f);
}

void ShieldAnimation::SetAlpha(float alpha) {
  sl::MeshRenderer* renderer = GetComponent<sl::MeshRenderer>();
  if (renderer == nullptr) return;
  // Clamping would leave NaN as it is, and rounding NaN gives no usable integer, so it counts as
  // clear.
  const float clamped = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
  renderer->UniqueMaterial().color =
      sl::Color32{255, 255, 255, static_cast<uint8_t>(std::lround(clamped * 255.0f))};
}

}  // namespace starlift
