#include "world/Flashlight.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "rocket/RocketFly.h"
#include "world/PickUpRules.h"

namespace starlift {

void Flashlight::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(rocket);
  SL_FIELD(size);
  SL_FIELD(rocketScript);
}

void Flashlight::Start() {
  rocket = scene().FindWithTag(PickUpRules::kRocketTag);
  size = PickUpRules::ColliderSize(gameObject());
  rocketScript = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
}

void Flashlight::Update() {
  if (PickUpRules::RocketPassed(rocket.Get(), gameObject(), size.y)) sl::Destroy(gameObject());
}

void Flashlight::OnTriggerEnter(sl::Collider& other) {
  // Taken once, even when several of the rocket's colliders enter before the removal.
  if (gameObject().destroyed() || !PickUpRules::IsRocket(other)) return;
  RocketFly* fly = rocketScript.Get();
  if (fly == nullptr) return;
  // Hosted here: the routine does all of its work as it starts, so the battery may go.
  StartRoutine(fly->AddFlashlight(kCharge));
  sl::Destroy(gameObject());
}

}  // namespace starlift
