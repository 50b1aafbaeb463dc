/*
 * Gives the cloud a random size and spin axis, turns it every frame and passes each rocket entry
 * on as a brake. Start finds the rocket once by tag; without it the cloud still spins, but neither
 * brakes nor removes itself.
 */
#include "world/Break.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "rocket/RocketFly.h"
#include "world/PickUpRules.h"

namespace starlift {

namespace {

// Range leaves out its upper end for integers, hence hi + 1: (5, 9) yields 5 to 9.
float RandomWhole(int lo, int hi) { return static_cast<float>(sl::Random::Range(lo, hi + 1)); }

}  // namespace

void Break::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(rocket);
  SL_FIELD(size);
  SL_FIELD(scale);
  SL_FIELD(rotation);
  SL_FIELD(speedRotate);
}

void Break::Start() {
  scale = RandomWhole(kMinScale, kMaxScale);
  transform().localScale = sl::Vector3(scale);
  rocket = scene().FindWithTag(PickUpRules::kRocketTag);
  rotation =
      sl::Vector3(RandomWhole(0, kMaxAxis), RandomWhole(0, kMaxAxis), RandomWhole(0, kMaxAxis));
  speedRotate = kSpeedRotate;
  size = PickUpRules::ColliderSize(gameObject());  // after the scaling
}

void Break::Update() {
  sl::Transform& self = transform();
  self.Rotate(rotation, speedRotate * sl::Time::deltaTime);
  // Gone while the rocket is still below it, once the rocket is within its height.
  sl::GameObject* target = rocket.Get();
  // With a height of 6 and the rocket at 100, the cloud goes once its own origin is below 106.
  if (target != nullptr && self.position().y < target->transform().position().y + size.y)
    sl::Destroy(gameObject());
}

void Break::OnTriggerEnter(sl::Collider& other) {
  if (!PickUpRules::IsRocket(other)) return;
  sl::GameObject* target = rocket.Get();
  if (RocketFly* fly = target ? target->GetComponent<RocketFly>() : nullptr)
    sl::Defer(fly, &RocketFly::Break);  // every entry brakes again
}

}  // namespace starlift
