/*
 * Sets the scene's rim light anew on each update, from the rocket's position and the main light's
 * brightness.
 */
#include "content/NightRim.h"

#include <algorithm>

#include "levels/LevelSix.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "runsetup/GameController.h"

namespace starlift {

void NightRim::Reflect(sl::FieldVisitor& v) { SL_FIELD(shown); }

void NightRim::Update() {
  if (!controller) controller = GetComponent<GameController>();
  const GameController* host = controller.Get();
  sl::RenderSettings::RimLight& rim = sl::RenderSettings::Of(scene()).rimLight;
  float strength = 0.0f;
  const sl::GameObject* rocket = host ? host->rocketInstance().Get() : nullptr;
  if (rocket != nullptr && dynamic_cast<const LevelSix*>(host->currentGenerator().get()) != nullptr) {
    const sl::GameObject* lamp = host->light.Get();
    const sl::Light* sun = lamp ? lamp->GetComponent<sl::Light>() : nullptr;
    // The rim is the main light's complement: an intensity of 0.25 gives 0.75, and 1 or more gives
    // 0. A missing light counts as full daylight.
    strength = 1.0f - (sun ? std::clamp(sun->intensity, 0.0f, 1.0f) : 1.0f);
    rim.centre = rocket->transform().position();
  }
  shown = strength;
  // Adding 0.5 rounds to the nearest step, as the cast alone would cut the fraction off.
  auto scaled = [strength](uint8_t c) { return static_cast<uint8_t>(static_cast<float>(c) * strength + 0.5f); };
  rim.color = {scaled(kNightColor.r), scaled(kNightColor.g), scaled(kNightColor.b), 255};
  rim.range = kRange;
}

}  // namespace starlift
