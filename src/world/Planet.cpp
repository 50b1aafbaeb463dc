/*
 * Drives a planet from placement to removal. Set-up draws its size and spin at random; each
 * physics step then refreshes the collider's size, turns the planet, levels its zones again and
 * checks whether the rocket has passed. Zone entries and solid hits arrive as separate callbacks:
 * the first entry earns a point, a hit takes one back and ends the run. Scoring and game over are
 * deferred calls on the rocket's RocketFly.
 */
#include "world/Planet.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "rocket/RocketFly.h"
#include "rocket/RunEndWitness.h"
#include "world/PassingZone.h"

namespace starlift {

namespace {

/// The object a collider stands for: the one carrying its rigid body, else its own.
sl::GameObject& BodyObject(sl::Collider& collider) {
  if (sl::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
  return collider.gameObject();
}

}  // namespace

Planet::Planet() = default;

void Planet::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(tmpScale);
  SL_FIELD(rocket);
  SL_FIELD(size);
  SL_FIELD(rotation);
  SL_FIELD(speedRotate);
  SL_FIELD(scale);
  SL_FIELD(flagFirst);
}

void Planet::Start() {
  flagFirst = true;
  // tmpScale was only the generator's margin; the planet picks its own size.
  scale = static_cast<float>(sl::Random::Range(kMinScale, kMaxScale + 1));
  transform().localScale = sl::Vector3(scale);
  rocket = scene().FindWithTag("Rocket");
  // Each part of the axis is 0, 1 or 2. All three can come out 0; SpinStep then makes no turn and
  // the planet stands still.
  rotation = sl::Vector3(static_cast<float>(sl::Random::Range(0, kMaxAxis + 1)),
                         static_cast<float>(sl::Random::Range(0, kMaxAxis + 1)),
                         static_cast<float>(sl::Random::Range(0, kMaxAxis + 1)));
  speedRotate = static_cast<float>(sl::Random::Range(kMinSpin, kMaxSpin + 1));
}

void Planet::FixedUpdate() {
  sl::Collider* collider = solid.Get();
  if (collider == nullptr) solid = collider = GetComponent<sl::Collider>();
  if (collider != nullptr) size = collider->bounds().size;

  sl::Transform& self = transform();
  // The turn comes before FollowZones: a zone sits on a child and turns with the planet, and
  // Follow then sets it level again.
  spin.Turn(self, rotation, speedRotate * sl::Time::deltaTime);

  sl::GameObject* target = rocket.Get();
  RocketFly* fly = flight.Of(target);
  const float tunnel = fly ? static_cast<float>(fly->gameTunel) : 300.0f;
  FollowZones(tunnel, self.lossyScale().y);

  // A planet at 1000 with a box 40 high goes once the rocket is above 1040.
  if (target && self.position().y + size.y < target->transform().position().y)
    sl::Destroy(gameObject());
}

void Planet::FollowZones(float tunnel, float diameter) {
  const size_t childCount = gameObject().children().size();
  if (!zonesGathered || childCount != zonesChildCount) {
    zones.clear();
    // A zone on the planet itself is left out: Follow resets the rotation of its own object, which
    // would undo the spin.
    for (PassingZone* zone : gameObject().GetComponentsInChildren<PassingZone>(true))
      if (&zone->gameObject() != &gameObject()) zones.emplace_back(zone);
    zonesChildCount = childCount;
    zonesGathered = true;
  }
  for (const sl::Ref<PassingZone>& ref : zones)
    if (PassingZone* zone = ref.Get(); zone != nullptr && zone->gameObject().activeInHierarchy())
      zone->Follow(tunnel, diameter);
}

void Planet::OnCollisionEnter(const sl::Collision& collision) {
  sl::GameObject* other = collision.gameObject.Get();
  if (other == nullptr || other->tag != "Rocket") return;
  sl::GameObject* target = rocket.Get();
  RocketFly* fly = target ? target->GetComponent<RocketFly>() : nullptr;
  if (fly == nullptr) return;
  // A crash takes back the point its passing zone has just given.
  if (fly->score >= 1) fly->score -= 1;
  RunEndWitness::Blame(target, RunEnd::Cause::Planet);
  sl::Defer(fly, &RocketFly::GameOver);
}

void Planet::OnTriggerEnter(sl::Collider& other) {
  sl::GameObject& entering = BodyObject(other);
  if (entering.tag != "Rocket" || !flagFirst) return;
  RocketFly* fly = entering.GetComponent<RocketFly>();
  if (fly == nullptr) return;
  // Cleared only after a RocketFly is found, so an entry without one does not use up the point,
  // and before the deferred call, so a second rocket collider entering cannot score again.
  flagFirst = false;
  sl::Defer(fly, &RocketFly::AddScore);
}

}  // namespace starlift
