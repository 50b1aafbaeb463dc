/*
 * Spends a whole charge as soon as the stock holds one and runs a single Countdown that raises the
 * rocket's boost and lowers it at the end. Update and Countdown share two fields: resetting
 * curTime restarts the running count, and isActive keeps a second routine from starting.
 */
#include "hud/BoostPanel.h"

#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"

namespace starlift {

void BoostPanel::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(fillArea);
  SL_FIELD(commonResTime);
  SL_FIELD(curTime);
  SL_FIELD(isActive);
  parts.Reflect(v);
}

void BoostPanel::Start() { parts.Take(gameObject(), "BoostPanel"); }

void BoostPanel::Update() {
  parts.ShowStock(fillArea);
  // FindRocket yields the rocket only on the call that finds it, so the duration is read once.
  if (RocketFly* fly = parts.FindRocket(scene())) commonResTime = fly->boostTime * fly->resourceTime;
  if (fillArea >= 1.0f) {
    curTime = 0.0f;
    fillArea -= 1.0f;
    if (!isActive) {
      isActive = true;
      parts.ShowCountdown(true);
      StartRoutine(Countdown());
    }
    parts.RefillCountdown();
  } else if (sl::Text* count = parts.countText.Get()) {
    count->text.clear();
  }
}

sl::Routine BoostPanel::Countdown() {
  // For 5 seconds this is 0.05 a step; the loop's <= makes 21 steps, one more than the 20 that
  // empty the image.
  const float dec = 1.0f / (commonResTime * 4.0f);
  if (RocketFly* fly = parts.rocketScript.Get()) fly->boost = kBoosted;
  // Counts on the panel's curTime, so a booster taken meanwhile makes the boost longer.
  while (curTime <= commonResTime) {
    curTime += kStep;
    parts.DrainCountdown(dec);
    co_await sl::WaitSeconds{kStep};
  }
  parts.ShowCountdown(false);
  isActive = false;
  if (RocketFly* fly = parts.rocketScript.Get()) fly->boost = kNormal;
}

}  // namespace starlift
