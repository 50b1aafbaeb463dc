#pragma once
// The booster panel (tagged "BoostPanel"): it has no button and fires by itself on the
// frame its stock reaches a whole charge, doubling the points per planet for boostTime x
// resourceTime. A booster taken while one runs fills the countdown again and starts its
// count over, without a second boost on top.
#include "hud/CountdownParts.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace starlift {

class BoostPanel : public sl::Component {
  SL_COMPONENT(BoostPanel)
 public:
  static constexpr const char* kTag = "BoostPanel";
  static constexpr float kStep = 0.25f;
  /// Points per planet while a boost runs, and after it.
  static constexpr int kBoosted = 2;
  static constexpr int kNormal = 1;

  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: it fires by itself.
  static void RegisterOperations() {}
  void Start() override;
  void Update() override;

  /// Stock in charges; a booster pick-up sets it to 1.
  float fillArea = 0.0f;

 private:
  sl::Routine Countdown();

  float commonResTime = 0.0f;
  /// Seconds of the current boost counted down so far; a new booster resets it.
  float curTime = 0.0f;
  bool isActive = false;
  CountdownParts parts;
};

}  // namespace starlift
