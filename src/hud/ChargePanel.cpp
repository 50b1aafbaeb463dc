#include "hud/ChargePanel.h"

#include <string>

#include "hud/PanelContract.h"
#include "hud/PanelText.h"
#include "profile/VibrationSetting.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"

namespace starlift {

void ChargePanel::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(fillArea);
  SL_FIELD(commonResTime);
  SL_FIELD(isActive);
  SL_FIELD(image);
  SL_FIELD(timeImage);
  SL_FIELD(imgDecrement);
  SL_FIELD(countText);
  SL_FIELD(rocket);
  SL_FIELD(rocketScript);
}

void ChargePanel::Start() {
  countText = PanelContract::FirstText(gameObject());
  image = PanelContract::ImageAt(gameObject(), PanelContract::kStockImage);
  timeImage = PanelContract::ObjectAt(gameObject(), PanelContract::kCountdownObject);
  imgDecrement = timeImage ? timeImage->GetComponent<sl::Image>() : nullptr;
  if (!countText || !image || !imgDecrement)
    sl::Log::Error(std::string(TypeName()) + ": " + gameObject().path() +
                   " lacks its count label, stock image or countdown image; they stay blank");
  if (sl::GameObject* countdown = timeImage.Get()) countdown->SetActive(false);
}

void ChargePanel::Update() {
  refusal.Update();
  if (sl::Image* stock = image.Get()) stock->fillAmount = fillArea;
  if (!rocket) {
    rocket = scene().FindWithTag("Rocket");
    rocketScript = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
    if (RocketFly* fly = rocketScript.Get()) commonResTime = UseSeconds(*fly);
  }
  if (sl::Text* count = countText.Get()) count->text = PanelText::WholeCharges(fillArea);
}

void ChargePanel::onButtonClick() {
  RocketFly* fly = rocketScript.Get();
  if (!isActive && fly != nullptr && fillArea < 1.0f) refusal.Refuse(gameObject());  // nothing to spend
  if (isActive || fly == nullptr || fillArea < 1.0f) return;
  VibrationSetting::Pulse(VibrationSetting::kPowerUp);
  isActive = true;
  if (sl::GameObject* countdown = timeImage.Get()) countdown->SetActive(true);
  if (sl::Image* countdown = imgDecrement.Get()) countdown->fillAmount = 1.0f;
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
    if (sl::Image* countdown = imgDecrement.Get()) countdown->fillAmount -= dec;
    co_await sl::WaitSeconds{kStep};
  }
  if (sl::GameObject* countdown = timeImage.Get()) countdown->SetActive(false);
  isActive = false;
}

}  // namespace starlift
