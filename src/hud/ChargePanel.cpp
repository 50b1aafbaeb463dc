#include "hud/ChargePanel.h"

#include "hud/PanelText.h"
#include "profile/VibrationSetting.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"

namespace starlift {

void ChargePanel::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(fillArea);
  SL_FIELD(commonResTime);
  SL_FIELD(isActive);
  parts.Reflect(v);
}

void ChargePanel::Start() { parts.Take(gameObject(), TypeName()); }

void ChargePanel::Update() {
  refusal.Update();
  parts.ShowStock(fillArea);
  if (RocketFly* fly = parts.FindRocket(scene())) commonResTime = UseSeconds(*fly);
  if (sl::Text* count = parts.countText.Get()) count->text = PanelText::WholeCharges(fillArea);
}

void ChargePanel::onButtonClick() {
  RocketFly* fly = parts.rocketScript.Get();
  if (!isActive && fly != nullptr && fillArea < 1.0f) refusal.Refuse(gameObject());  // nothing to spend
  if (isActive || fly == nullptr || fillArea < 1.0f) return;
  VibrationSetting::Pulse(VibrationSetting::kPowerUp);
  isActive = true;
  parts.ShowCountdown(true);
  parts.RefillCountdown();
  StartRoutine(Countdown());
  Fire(*fly);
  fillArea -= 1.0f;
}

sl::Routine ChargePanel::Countdown() {
  // floor(time / 0.25) + 1 steps: the last one takes the image past empty, and the panel
  // takes the next tap a quarter second after the effect has ended.
  float t = 0.0f;
  const float dec = 1.0f / (commonResTime / kStep);
  while (t <= commonResTime) {
    t += kStep;
    parts.DrainCountdown(dec);
    co_await sl::WaitSeconds{kStep};
  }
  parts.ShowCountdown(false);
  isActive = false;
}

}  // namespace starlift
