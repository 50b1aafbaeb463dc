/*
 * Watches the rocket's fuel each frame and switches the warning only when the low state changes.
 * Start hides it; Update then calls Show on a change, beeps if it came on, and animates the pulse
 * layer while it lasts.
 */
#include "content/LowFuelWarning.h"

#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/SoundSwitch.h"
#include "rocket/RocketFly.h"
#include "rocket/RocketHud.h"

namespace starlift {

void LowFuelWarning::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(gauge);
  SL_FIELD(pulse);
  SL_FIELD(label);
  SL_FIELD(beep);
  SL_FIELD(warning_);
}

void LowFuelWarning::Start() { Show(false); }

void LowFuelWarning::Show(bool on) {
  warning_ = on;
  // Restarts the wave at zero alpha, so the pulse fades in instead of popping on.
  shownFor = 0.0f;
  if (sl::Text* text = label.Get()) {
    text->text = kText;
    text->gameObject().SetActive(on);
  }
  if (sl::Image* layer = pulse.Get()) layer->gameObject().SetActive(on);
}

void LowFuelWarning::Update() {
  if (!flight)
    if (sl::GameObject* rocket = scene().FindWithTag("Rocket")) flight = rocket->GetComponent<RocketFly>();
  const RocketFly* fly = flight.Get();
  // A run that is over needs no warning; neither does a tank that is full enough again.
  const bool low = fly != nullptr && !fly->isGameOver && fly->fuel < RocketHud::kLowFuel;
  if (low != warning_) {
    Show(low);
    if (low) SoundSwitch::Play(beep);
  }
  if (!warning_) return;
  shownFor += sl::Time::unscaledDeltaTime;
  const sl::Image* bar = gauge.Get();
  if (sl::Image* layer = pulse.Get(); layer != nullptr && bar != nullptr) {
    // Swings from 0 to 1 and back: at 2.2 pulses a second the first peak, alpha 110, comes after
    // about 0.23 seconds.
    const float wave = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * kPulseRate * shownFor);
    layer->fillAmount = bar->fillAmount;
    layer->color.a = static_cast<uint8_t>(wave * static_cast<float>(kPulseAlpha) + 0.5f);
  }
}

}  // namespace starlift
