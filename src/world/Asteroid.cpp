/*
 * Start draws the size, spin and launch at random and throws the asteroid once; FixedUpdate then
 * spins it, copies the rocket's shield state to the collider and removes the asteroid once passed.
 * The rocket is found in FixedUpdate, not in Start, and OnCollisionEnter relies on that reference
 * to end the run.
 */
#include "world/Asteroid.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "rocket/RocketFly.h"
#include "rocket/RunEndWitness.h"

namespace starlift {

namespace {

// The upper bound of the integer Range is exclusive, hence hi + 1: a scale from 3 to 5 can be 3, 4
// or 5.
float RandomWhole(int lo, int hi) { return static_cast<float>(sl::Random::Range(lo, hi + 1)); }

}  // namespace

Asteroid::Asteroid() = default;

void Asteroid::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(globalGravity);
  SL_FIELD(scale);
  SL_FIELD(rocket);
  SL_FIELD(rigidbody);
  SL_FIELD(rotation);
  SL_FIELD(speedRotate);
}

void Asteroid::Start() {
  scale = RandomWhole(kMinScale, kMaxScale);
  transform().localScale = sl::Vector3(scale);
  rigidbody = GetComponent<sl::Rigidbody>();
  rotation =
      sl::Vector3(RandomWhole(0, kMaxAxis), RandomWhole(0, kMaxAxis), RandomWhole(0, kMaxAxis));
  speedRotate = RandomWhole(kMinSpin, kMaxSpin);
  // Launch numbers are negative, so the impulse points down: -1000 * 98.1 = -98100 at the
  // strongest, -301 * 98.1 = -29528.1 at the weakest.
  const float launch = RandomWhole(kMinLaunch, kMaxLaunch);
  if (sl::Rigidbody* body = rigidbody.Get())
    body->AddForce(sl::Vector3(0.0f, launch * globalGravity, 0.0f), sl::ForceMode::Impulse);
}

void Asteroid::FixedUpdate() {
  sl::Transform& self = transform();
  spin.Turn(self, rotation, speedRotate * sl::Time::deltaTime);

  sl::GameObject* target = rocket.Get();
  // Looked up again on each step until a rocket exists; until then the asteroid only spins.
  if (target == nullptr) {
    rocket = scene().FindWithTag("Rocket");
    target = rocket.Get();
    if (target == nullptr) return;
  }
  RocketFly* fly = flight.Of(target);

  // Follows the shield on every step, so the asteroid turns solid again the step after the
  // shield ends. Only this asteroid sets its collider's flag, so the collider is touched
  // only when the shield changes (a thousand asteroids need not load theirs every step).
  if (fly != nullptr && (!triggerSet || fly->isShieldActive != triggerSeen)) {
    if (!collider) collider = GetComponent<sl::Collider>();
    // Without a collider triggerSet stays false, so the next step tries again.
    if (sl::Collider* own = collider.Get()) {
      own->isTrigger = fly->isShieldActive;
      triggerSeen = fly->isShieldActive;
      triggerSet = true;
    }
  }

  if (target->transform().position().y > self.position().y) sl::Destroy(gameObject());
}

void Asteroid::OnCollisionEnter(const sl::Collision& collision) {
  sl::GameObject* other = collision.gameObject.Get();
  if (other == nullptr || other->tag != "Rocket") return;
  // A contact before FixedUpdate has found the rocket ends nothing, as the reference is still
  // empty.
  sl::GameObject* target = rocket.Get();
  if (auto* fly = target ? target->GetComponent<RocketFly>() : nullptr) {
    RunEndWitness::Blame(target, RunEnd::Cause::Asteroid);
    sl::Defer(fly, &RocketFly::GameOver);
  }
}

}  // namespace starlift
