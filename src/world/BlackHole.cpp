#include "world/BlackHole.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "rocket/CameraMoving.h"
#include "rocket/RocketFly.h"
#include "rocket/RunEndWitness.h"

namespace starlift {

namespace {

constexpr const char* kRocketTag = "Rocket";
constexpr const char* kBlackHoleTag = "BlackHole";

/// The object a collider stands for: the one carrying its rigid body, else its own.
sl::GameObject& BodyObject(sl::Collider& collider) {
  if (sl::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
  return collider.gameObject();
}

RocketFly* FlightOf(const sl::Ref<sl::GameObject>& rocket) {
  sl::GameObject* go = rocket.Get();
  return go ? go->GetComponent<RocketFly>() : nullptr;
}

}  // namespace

size_t BlackHole::BodyHash::operator()(const sl::Ref<sl::Rigidbody>& body) const {
  const uint64_t key = (static_cast<uint64_t>(body.handle.index) << 32) | body.handle.generation;
  return std::hash<uint64_t>{}(key);
}

void BlackHole::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(G);
  // Shown element by element; the set itself is only changed by the black hole.
  std::vector<sl::Ref<sl::Rigidbody>> bodies;
  if (listToAttract) bodies.assign(listToAttract->begin(), listToAttract->end());
  sl::VisitList(v, "listToAttract", bodies);
  SL_FIELD(myRigitbody);
  SL_FIELD(rocket);
  SL_FIELD(camera);
}

void BlackHole::Start() {
  myRigitbody = GetComponent<sl::Rigidbody>();
  rocket = scene().FindWithTag(kRocketTag);
  camera = scene().FindWithTag("MainCamera");
  listToAttract.emplace();
}

void BlackHole::FixedUpdate() {
  // The removal takes effect at the end of the frame, so this step still pulls.
  if (sl::GameObject* target = rocket.Get()) {
    const sl::Collider* core = GetComponent<sl::Collider>();
    const float height = core ? core->bounds().size.y : 0.0f;
    if (target->transform().position().y > transform().position().y + height)
      sl::Destroy(gameObject());
  }
  if (!listToAttract) return;
  for (const sl::Ref<sl::Rigidbody>& entry : *listToAttract)
    if (sl::Rigidbody* body = entry.Get()) Attract(*body);
}

void BlackHole::Attract(sl::Rigidbody& body) {
  sl::Rigidbody* self = myRigitbody.Get();
  if (self == nullptr) return;
  const sl::Vector3 direction = self->position() - body.position();
  if (direction == sl::Vector3(0.0f)) return;
  const float distance = glm::length(direction);
  // Evaluated in this order: (M x m) x G / (r x r).
  const float magnitude = (self->mass * body.mass) * G / (distance * distance);
  sl::Vector3 force = (direction / distance) * magnitude;
  if (body.gameObject().tag == kRocketTag) force *= RocketSpeed();
  body.AddForce(force, sl::ForceMode::Force);
}

float BlackHole::RocketSpeed() const {
  const RocketFly* fly = FlightOf(rocket);
  return fly ? fly->speed : 1.0f;
}

void BlackHole::OnTriggerEnter(sl::Collider& other) {
  sl::GameObject& entering = BodyObject(other);
  if (entering.tag == kBlackHoleTag) return;
  sl::Rigidbody* body = other.attachedRigidbody();
  if (body && listToAttract) listToAttract->insert(sl::Ref<sl::Rigidbody>(body));
  if (entering.tag != kRocketTag) return;
  // The rocket flies by setting its position; from here on the pull must move it too. The
  // climb it has made so far is no velocity of its own.
  if (body && body->isKinematic) {
    body->isKinematic = false;
    body->SetVelocity(sl::Vector3(0.0f));
    body->SetAngularVelocity(sl::Vector3(0.0f));
  }
  sl::GameObject* view = camera.Get();
  // Without a camera to let the rocket go, the rocket is pulled but not captured.
  if (view == nullptr) return;
  if (RocketFly* fly = FlightOf(rocket)) sl::Defer(fly, &RocketFly::BlackHoleDeath);
  if (auto* follower = view->GetComponent<CameraMoving>()) follower->isBlackHoleAttraction = true;
}

void BlackHole::OnCollisionEnter(const sl::Collision& collision) {
  sl::GameObject* other = collision.gameObject.Get();
  if (other == nullptr || other->tag == kBlackHoleTag) return;
  if (other->tag == kRocketTag) {
    // The rocket is not swallowed: it stays, and stays in the pull.
    if (RocketFly* fly = FlightOf(rocket)) {
      RunEndWitness::Blame(&fly->gameObject(), RunEnd::Cause::BlackHole);
      sl::Defer(fly, &RocketFly::GameOver);
    }
    return;
  }
  // Only bodies fall in; a static collider the core happens to overlap (a planet) stays.
  sl::Rigidbody* body = collision.rigidbody.Get();
  if (body == nullptr) return;
  if (listToAttract) listToAttract->erase(sl::Ref<sl::Rigidbody>(body));
  sl::Destroy(*other);
}

}  // namespace starlift
