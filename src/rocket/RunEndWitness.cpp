/*
 * Settles why a run ended: Blame keeps the first cause given while the run is live, and the first
 * Update that sees isGameOver stores it once. Blame must therefore come before GameOver.
 */
#include "rocket/RunEndWitness.h"

#include "platform/core/GameObject.h"
#include "rocket/RocketFly.h"

namespace starlift {

void RunEndWitness::Reflect(sl::FieldVisitor& v) {
  // The enum is visited as an int and copied back, so a value the visitor writes takes effect.
  int blamedCause = static_cast<int>(blamed);
  v.Visit("blamed", blamedCause);
  blamed = static_cast<RunEnd::Cause>(blamedCause);
  SL_FIELD(stored);
  SL_FIELD(endCause);
}

RocketFly* RunEndWitness::Flight() {
  if (!flight) flight = GetComponent<RocketFly>();
  return flight.Get();
}

void RunEndWitness::Blame(RunEnd::Cause cause) {
  const RocketFly* fly = Flight();
  if (fly == nullptr || fly->isGameOver || blamed != RunEnd::Cause::Unknown) return;
  blamed = cause;
}

void RunEndWitness::Blame(sl::GameObject* rocket, RunEnd::Cause cause) {
  if (rocket == nullptr) return;
  if (RunEndWitness* witness = rocket->GetComponent<RunEndWitness>()) witness->Blame(cause);
}

void RunEndWitness::Update() {
  const RocketFly* fly = Flight();
  if (stored || fly == nullptr || !fly->isGameOver) return;
  decided = blamed;
  // A blamed hazard wins even over an empty tank.
  if (decided == RunEnd::Cause::Unknown && fly->fuel <= 0.0f) decided = RunEnd::Cause::Fuel;
  stored = true;
  endCause = RunEnd::KeyOf(decided);
  RunEnd::Store(decided);
}

}  // namespace starlift
