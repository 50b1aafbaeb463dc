/*
 * Stateless helpers that a pick-up calls from its frame update and its trigger. An entry is traced
 * from the collider to the object carrying the rigid body, whose tag decides; passing is a plain
 * comparison of heights.
 */
#include "world/PickUpRules.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "profile/SoundSwitch.h"
#include "rocket/RocketFly.h"

namespace starlift {

sl::GameObject& PickUpRules::Entering(sl::Collider& collider) {
  if (sl::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
  return collider.gameObject();
}

bool PickUpRules::IsRocket(sl::Collider& collider) {
  return Entering(collider).tag == kRocketTag;
}

sl::Vector3 PickUpRules::ColliderSize(const sl::GameObject& object) {
  const sl::Collider* collider = object.GetComponent<sl::Collider>();
  return collider ? collider->bounds().size : sl::Vector3(0.0f);
}

bool PickUpRules::RocketPassed(const sl::GameObject* rocket, const sl::GameObject& pickUp,
                               float height) {
  // No rocket counts as not passed, so the pick-up stays. With a pick-up at 500 and a height of 4,
  // the rocket has passed above 504, not at 504.
  return rocket != nullptr &&
         rocket->transform().position().y > pickUp.transform().position().y + height;
}

void PickUpRules::PlayResourceSound(const RocketFly* rocket) {
  if (rocket != nullptr) SoundSwitch::Play(rocket->resourceSound);
}

}  // namespace starlift
