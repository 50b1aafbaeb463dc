/*
 * Each frame turns the rocket's X into a slider value, looking the rocket up by tag until its
 * RocketFly is found.
 */
#include "content/CorridorGauge.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Slider.h"
#include "rocket/RocketFly.h"

namespace starlift {

void CorridorGauge::Reflect(sl::FieldVisitor& v) { SL_FIELD(slider); }

void CorridorGauge::Update() {
  if (!flight)
    if (sl::GameObject* rocket = scene().FindWithTag("Rocket")) flight = rocket->GetComponent<RocketFly>();
  const RocketFly* fly = flight.Get();
  sl::Slider* bar = slider.Get();
  if (fly == nullptr || bar == nullptr || fly->gameTunel <= 0) return;
  const float tunnel = static_cast<float>(fly->gameTunel);
  // With gameTunel 20, an X of -10 gives 10 / 40 = 0.25; past a wall the clamp holds 0 or 1.
  const float across = std::clamp((fly->transform().position().x + tunnel) / (2.0f * tunnel), 0.0f, 1.0f);
  if (bar->normalizedValue() != across) bar->SetNormalizedValue(across);
}

}  // namespace starlift
