#include "world/PanelPickUp.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "rocket/RocketFly.h"
#include "world/PickUpRules.h"

namespace starlift {

void PanelPickUp::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(rocket);
  SL_FIELD(size);
  v.Visit(PanelField(), panel);
  SL_FIELD(rocketScript);
}

void PanelPickUp::Start() {
  panel = scene().FindWithTag(PanelTag());
  FindRocket();
}

void PanelPickUp::FindRocket() {
  rocket = scene().FindWithTag(PickUpRules::kRocketTag);
  rocketScript = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
}

void PanelPickUp::Update() {
  size = PickUpRules::ColliderSize(gameObject());
  if (!rocket && KeepsLookingForRocket()) FindRocket();
  if (PickUpRules::RocketPassed(rocket.Get(), gameObject(), size.y)) sl::Destroy(gameObject());
}

void PanelPickUp::OnTriggerEnter(sl::Collider& other) {
  // Taken once: a rocket whose colliders enter together, before the removal at the end of
  // the frame, does not feed the panel twice.
  if (gameObject().destroyed() || !PickUpRules::IsRocket(other)) return;
  // Without its panel the pick-up is left where it is.
  sl::GameObject* target = panel.Get();
  if (target == nullptr || !Feed(*target)) return;
  RocketFly* fly = rocketScript.Get();
  if (fly == nullptr) fly = PickUpRules::Entering(other).GetComponent<RocketFly>();
  PickUpRules::PlayResourceSound(fly);
  if (fly != nullptr) fly->TookPickUp();
  sl::Destroy(gameObject());
}

}  // namespace starlift
