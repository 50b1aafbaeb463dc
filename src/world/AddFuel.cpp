#include "world/AddFuel.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "rocket/RocketFly.h"
#include "world/PickUpRules.h"

namespace starlift {

void AddFuel::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(value);
  SL_FIELD(rocket);
  SL_FIELD(size);
}

void AddFuel::Start() {
  value = sl::Random::Range(kMinValue, kMaxValue);
  rocket = scene().FindWithTag(PickUpRules::kRocketTag);
  size = PickUpRules::ColliderSize(gameObject());
}

void AddFuel::Update() {
  if (PickUpRules::RocketPassed(rocket.Get(), gameObject(), size.y)) sl::Destroy(gameObject());
}

float AddFuel::AmountFor(float fuel, float value) {
  return fuel + value > 1.0f ? 1.0f - fuel : value;
}

void AddFuel::OnTriggerEnter(sl::Collider& other) {
  // Taken once, even when several of the rocket's colliders enter before the removal.
  if (gameObject().destroyed() || !PickUpRules::IsRocket(other)) return;
  RocketFly* fly = PickUpRules::Entering(other).GetComponent<RocketFly>();
  if (fly == nullptr) return;
  // Hosted here: the routine does all of its work as it starts, so the canister may go.
  StartRoutine(fly->AddFuel(AmountFor(fly->fuel, value)));
  ++fly->countOfFuel;
  sl::Destroy(gameObject());
}

}  // namespace starlift
