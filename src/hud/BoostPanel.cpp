/*
 * Runs the booster without a tap. Update copies the stock to its image, finds the rocket and, once
 * the stock reaches 1, takes a charge and starts Countdown. Countdown raises the rocket's boost,
 * empties the image step by step and puts the boost back. The two share curTime and isActive,
 * through which Update prolongs a boost that is already running.
 */
#include "hud/BoostPanel.h"

#include <string>

#include "hud/PanelContract.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"

namespace starlift {

void BoostPanel::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(fillArea);
  SL_FIELD(commonResTime);
  SL_FIELD(curTime);
  SL_FIELD(isActive);
  SL_FIELD(image);
  SL_FIELD(timeImage);
  SL_FIELD(imgDecrement);
  SL_FIELD(countText);
  SL_FIELD(rocket);
  SL_FIELD(rocketScript);
}

void BoostPanel::Start() {
  countText = PanelContract::FirstText(gameObject());
  image = PanelContract::ImageAt(gameObject(), PanelContract::kStockImage);
  timeImage = PanelContract::ObjectAt(gameObject(), PanelContract::kCountdownObject);
  imgDecrement = timeImage ? timeImage->GetComponent<sl::Image>() : nullptr;
  if (!countText || !image || !imgDecrement)
    sl::Log::Error("BoostPanel: " + gameObject().path() +
                   " lacks its count label, stock image or countdown image; they stay blank");
  if (sl::GameObject* countdown = timeImage.Get()) countdown->SetActive(false);
}

void BoostPanel::Update() {
  if (sl::Image* stock = image.Get()) stock->fillAmount = fillArea;
  if (!rocket) {
    rocket = scene().FindWithTag("Rocket");
    rocketScript = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
    // The length is read when the rocket is found, not on each frame, so a later change of its
    // times does not reach this panel.
    if (RocketFly* fly = rocketScript.Get()) commonResTime = fly->boostTime * fly->resourceTime;
  }
  if (fillArea >= 1.0f) {
    curTime = 0.0f;
    fillArea -= 1.0f;
    // A second Countdown would advance the shared curTime and empty the image twice as fast, so a
    // running one is kept and just finds curTime back at 0.
    if (!isActive) {
      isActive = true;
      if (sl::GameObject* countdown = timeImage.Get()) countdown->SetActive(true);
      StartRoutine(Countdown());
    }
    if (sl::Image* countdown = imgDecrement.Get()) countdown->fillAmount = 1.0f;
  } else if (sl::Text* count = countText.Get()) {
    count->text.clear();
  }
}

sl::Routine BoostPanel::Countdown() {
  // With a length of 10 s, dec is 0.025; the loop's test includes the end, so an undisturbed boost
  // takes 41 steps, or 10.25 s.
  const float dec = 1.0f / (commonResTime * 4.0f);
  if (RocketFly* fly = rocketScript.Get()) fly->boost = kBoosted;
  // Counts on the panel's curTime, so a booster taken meanwhile makes the boost longer.
  while (curTime <= commonResTime) {
    curTime += kStep;
    if (sl::Image* countdown = imgDecrement.Get()) countdown->fillAmount -= dec;
    co_await sl::WaitSeconds{kStep};
  }
  if (sl::GameObject* countdown = timeImage.Get()) countdown->SetActive(false);
  isActive = false;
  if (RocketFly* fly = rocketScript.Get()) fly->boost = kNormal;
}

}  // namespace starlift
