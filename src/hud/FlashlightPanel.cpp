/*
 * Treats the rocket's lightPower as the real charge: Drain lowers it in quarter-second steps, and
 * Update copies it to fillArea, from which the image and the beam are set. onButtonClick flips
 * isActive, which Drain polls, so switching off needs no direct stop. Start binds the panel's
 * widgets, while Update binds the rocket and its light once the rocket is in the scene.
 */
#include "hud/FlashlightPanel.h"

#include <string>

#include "hud/PanelContract.h"
#include "hud/PanelRefusal.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/VibrationSetting.h"
#include "rocket/RocketFly.h"

namespace starlift {

void FlashlightPanel::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(fillArea);
  SL_FIELD(commonResTime);
  SL_FIELD(isActive);
  SL_FIELD(image);
  SL_FIELD(statusText);
  SL_FIELD(rocket);
  SL_FIELD(rocketScript);
  SL_FIELD(light);
}

void FlashlightPanel::RegisterOperations() {
  sl::Operations::Register<FlashlightPanel>("onButtonClick", &FlashlightPanel::onButtonClick);
}

void FlashlightPanel::Start() {
  statusText = PanelContract::FirstText(gameObject());
  image = PanelContract::ImageAt(gameObject(), PanelContract::kStockImage);
  if (!statusText || !image)
    sl::Log::Error("FlashlightPanel: " + gameObject().path() +
                   " lacks its status label or charge image; they stay blank");
}

void FlashlightPanel::Update() {
  refusal.Update();
  RocketFly* fly = rocketScript.Get();
  // The frame that finds the rocket only reads its light and duration; fillArea follows lightPower
  // from the next update on.
  if (!rocket) {
    rocket = scene().FindWithTag("Rocket");
    rocketScript = fly = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
    if (fly != nullptr) {
      // The light's object is off while the flashlight is, so it is looked up directly.
      if (sl::GameObject* lamp = fly->flashlight.Get()) {
        light = lamp->GetComponent<sl::Light>();
        if (!light) light = lamp->GetComponentInChildren<sl::Light>(true);
      }
      commonResTime = fly->flashlightTime * fly->resourceTime;
    }
  } else if (fly != nullptr) {
    fillArea = fly->lightPower;
  }
  if (sl::Image* charge = image.Get()) charge->fillAmount = fillArea;
  if (sl::Text* status = statusText.Get()) status->text = isActive ? "on" : "off";
  if (fillArea >= kDimmest && fillArea <= kBrightest)
    if (sl::Light* beam = light.Get()) beam->intensity = fillArea;
}

void FlashlightPanel::onButtonClick() {
  if (isActive) {
    // The drain sees it at its next step and ends.
    isActive = false;
    SwitchLight(false);
  } else if (rocketScript && fillArea > 0.0f) {
    VibrationSetting::Pulse(VibrationSetting::kPowerUp);
    isActive = true;
    SwitchLight(true);
    StartRoutine(Drain());
  } else if (rocketScript) {
    refusal.Refuse(gameObject());  // an empty battery
  }
}

sl::Routine FlashlightPanel::Drain() {
  const int ticket = ++drainTicket;
  const float delay = kStep;
  // For 10 seconds this is 0.25 / 10 = 0.025 a step, so a full charge takes 40 steps.
  const float dec = 1.0f / (commonResTime / kStep);
  for (;;) {
    // Checked before isActive, which the newer switch-on has made true again. It returns instead
    // of breaking because the code after the loop would turn off the newer drain's light.
    if (ticket != drainTicket) co_return;  // switched off and on again: the newer drain runs
    RocketFly* fly = rocketScript.Get();
    // Tested before the charge is lowered, so the last step can leave it below zero; onButtonClick
    // then refuses until it is positive again.
    if (!isActive || fly == nullptr || fly->lightPower < 0.0f) break;
    fly->lightPower -= dec;
    co_await sl::WaitSeconds{delay};
  }
  isActive = false;
  SwitchLight(false);
}

void FlashlightPanel::SwitchLight(bool on) {
  RocketFly* fly = rocketScript.Get();
  if (sl::GameObject* lamp = fly ? fly->flashlight.Get() : nullptr) lamp->SetActive(on);
}

}  // namespace starlift
