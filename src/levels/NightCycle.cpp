/*
 * Runs level six's nights as two cooperating routines. Night fades the light and sky, waits out
 * the darkness and fades them back, while the Batteries routine it starts at each dusk places
 * items through PlaceBattery. They share only the level object: Night clears isFlashlightsGenerate
 * before starting Batteries and sets it when darkness ends, which Batteries notices at its next
 * wake-up.
 */
#include "levels/NightCycle.h"

#include <string>

#include "levels/LevelSix.h"
#include "levels/MeshWidth.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "runsetup/GameController.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

namespace {

constexpr const char* kExposure = "_Exposure";

/// The main light the night dims. A scene without one still gets its nights: the sky
/// fades on the same steps, as if a daylight lamp of intensity 1 were there.
class Dimmer {
 public:
  explicit Dimmer(sl::Ref<sl::Light> light) : light_(light) {}
  float intensity() const {
    const sl::Light* light = light_.Get();
    return light ? light->intensity : standIn_;
  }
  void Step(float delta) {
    if (sl::Light* light = light_.Get())
      light->intensity += delta;
    else
      standIn_ += delta;
  }

 private:
  sl::Ref<sl::Light> light_;
  float standIn_ = NightCycle::kDaylight;
};

}  // namespace

sl::Routine NightCycle::Night(std::shared_ptr<LevelSix> level) {
  std::shared_ptr<sl::Material> skyMaterial;
  sl::Ref<sl::Light> light;
  if (GameController* host = level->controller.Get()) {
    skyMaterial = host->skyMaterial;
    if (sl::GameObject* lamp = host->light.Get()) light = lamp->GetComponent<sl::Light>();
  }
  // When both are missing, the warning names only the light.
  if (!skyMaterial || !light)
    sl::Log::Warning(std::string("LevelSix: the game scene has no ") +
                     (!light ? "main light" : "sky material") +
                     "; the night darkens only what there is");
  Dimmer dimmer(light);
  auto showExposure = [&skyMaterial](float exposure) {
    if (skyMaterial) skyMaterial->SetFloat(kExposure, exposure);
  };

  while (!level->isLevelStop) {
    // Must be cleared before the battery routine starts: the previous night left it true, and
    // Batteries would end without placing anything.
    level->isFlashlightsGenerate = false;
    if (GameController* host = level->controller.Get())
      host->StartRoutine(level->FlashlightRoutine());
    // Read afresh each night, so rounding from the many small steps does not build up from one
    // cycle to the next.
    float exposure = StaticPrefabs::skyIntensity;

    // The light's intensity alone decides when the fade ends; exposure just follows. From 1.0 in
    // steps of 0.05 that is about 20 steps, or 2 seconds, in which exposure drops by about 2.
    while (dimmer.intensity() > 0.0f) {
      exposure -= kExposureStep;
      dimmer.Step(-kIntensityStep);
      showExposure(exposure);
      co_await sl::WaitSeconds{kStepSeconds};
    }
    co_await sl::WaitSeconds{level->nightTime};
    level->isFlashlightsGenerate = true;

    while (dimmer.intensity() < kDaylight) {
      exposure += kExposureStep;
      dimmer.Step(kIntensityStep);
      showExposure(exposure);
      co_await sl::WaitSeconds{kStepSeconds};
    }
    co_await sl::WaitSeconds{level->nightWait};
  }
}

// The flag must stay true for longer than kBatterySeconds. Otherwise a sleeping routine misses it
// and runs on beside the next night's.
sl::Routine NightCycle::Batteries(std::shared_ptr<LevelSix> level) {
  while (!level->isLevelStop && !level->isFlashlightsGenerate) {
    if (level->rocket) PlaceBattery(*level);
    co_await sl::WaitSeconds{kBatterySeconds};
  }
}

void NightCycle::PlaceBattery(LevelSix& level) {
  sl::GameObject* rocket = level.rocket.Get();
  if (rocket == nullptr) return;
  sl::GameObject* battery = level.flashlight.Get();
  const float clearance = battery ? MeshWidth::Of(*battery) : 0.0f;
  const float tunnel = level.gameTunnel;
  // With a tunnel of 100 and a clearance of 10, x falls between -90 and 90.
  level.spawnObjectPosition.x = sl::Random::Range(clearance - tunnel, tunnel - clearance);
  level.spawnObjectPosition.y =
      rocket->transform().position().y +
      static_cast<float>(sl::Random::Range(kMinBatteryHeight, kMaxBatteryHeight));
  level.spawnObjectPosition.z = sl::Random::Range(clearance - tunnel, tunnel - clearance);
  // Without a template the position is still drawn and stored, but nothing is created.
  if (battery) sl::Instantiate(*battery, level.spawnObjectPosition, sl::Euler(-90.0f, 0.0f, 0.0f));
}

}  // namespace starlift
