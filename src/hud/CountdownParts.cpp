/*
 * Binds a panel's widgets and its rocket, then lets the panel drive them through small calls that
 * do nothing when a part is missing. Take comes before the display calls, which use the references
 * it fills.
 */
#include "hud/CountdownParts.h"

#include "hud/PanelContract.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace starlift {

void CountdownParts::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(image);
  SL_FIELD(timeImage);
  SL_FIELD(imgDecrement);
  SL_FIELD(countText);
  SL_FIELD(rocket);
  SL_FIELD(rocketScript);
}

void CountdownParts::Take(sl::GameObject& panel, const std::string& who) {
  countText = PanelContract::FirstText(panel);
  image = PanelContract::ImageAt(panel, PanelContract::kStockImage);
  timeImage = PanelContract::ObjectAt(panel, PanelContract::kCountdownObject);
  imgDecrement = timeImage ? timeImage->GetComponent<sl::Image>() : nullptr;
  if (!countText || !image || !imgDecrement)
    sl::Log::Error(who + ": " + panel.path() +
                   " lacks its count label, stock image or countdown image; they stay blank");
  // Hidden last: the contract counts active objects only, so hiding the countdown before the
  // lookups would make them miss it.
  ShowCountdown(false);
}

RocketFly* CountdownParts::FindRocket(sl::Scene& scene) {
  // Once the rocket is held this returns nullptr, so callers read their durations a single time
  // and use rocketScript afterwards.
  if (rocket) return nullptr;
  rocket = scene.FindWithTag("Rocket");
  rocketScript = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
  return rocketScript.Get();
}

void CountdownParts::ShowCountdown(bool shown) {
  if (sl::GameObject* countdown = timeImage.Get()) countdown->SetActive(shown);
}

void CountdownParts::RefillCountdown() {
  if (sl::Image* countdown = imgDecrement.Get()) countdown->fillAmount = 1.0f;
}

void CountdownParts::DrainCountdown(float amount) {
  // Not clamped here: a countdown's extra last step takes the fill below zero.
  if (sl::Image* countdown = imgDecrement.Get()) countdown->fillAmount -= amount;
}

void CountdownParts::ShowStock(float stock) {
  if (sl::Image* shown = image.Get()) shown->fillAmount = stock;
}

}  // namespace starlift
