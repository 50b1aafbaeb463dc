#include "app/PilotSight.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "rocket/FlightModel.h"
#include "rocket/RocketFly.h"
#include "world/Asteroid.h"
#include "world/Planet.h"

namespace sl::app {

namespace {

// A hyper jump climbs 100 units a step with the colliders off: nothing ahead can hit.
constexpr float kJumpSpeed = 20.0f;
// How far up the pilot looks, world units: a planet's first sight, as on screen.
constexpr float kLookAhead = 2200.0f;

float Reach(const Bounds& b) { return std::max(b.extents().x, b.extents().z); }

}  // namespace

bool PilotSight::Read(Scene& scene, PilotSight& sight) {
  GameObject* rocketObject = scene.FindWithTag("Rocket");
  auto* fly = rocketObject ? rocketObject->GetComponent<starlift::RocketFly>() : nullptr;
  if (fly == nullptr || fly->isGameOver) return false;

  sight = PilotSight{};
  sight.rocket = rocketObject->transform().position();
  sight.climb = fly->speed / Time::fixedDeltaTime;
  sight.sideSpeed = starlift::FlightModel::kSteerSpeed * fly->control;
  sight.tunnel = static_cast<float>(fly->gameTunel);
  sight.fuel = fly->fuel;
  if (auto* hull = rocketObject->GetComponent<Collider>()) {
    const Bounds b = hull->bounds();
    sight.rocketRadius = Reach(b);
    sight.rocketHalfHeight = b.extents().y;
    sight.rocket = b.center;
  }
  if (fly->speed >= kJumpSpeed) return true;

  const float low = sight.rocket.y - 60.0f, high = sight.rocket.y + kLookAhead;
  auto ahead = [&](const Vector3& p) { return p.y > low && p.y < high; };
  for (GameObject* go : scene.objects()) {
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    const Vector3 at = go->transform().position();
    if (!ahead(at)) continue;
    if (go->GetComponent<starlift::Planet>() || go->GetComponent<starlift::Asteroid>()) {
      // The solid first collider is the part that hits (a planet's zone is a trigger).
      auto* solid = go->GetComponent<Collider>();
      if (solid == nullptr) continue;
      Hazard h;
      h.position = solid->bounds().center;
      h.radius = Reach(solid->bounds());
      if (auto* body = go->GetComponent<Rigidbody>(); body && !body->isKinematic)
        h.velocity = body->velocity();
      sight.hazards.push_back(h);
    } else if (go->tag == "BlackHole") {
      // Keep clear of its pull, not just its core: the widest of its colliders.
      Hazard h;
      h.position = at;
      for (Collider* c : go->GetComponentsInChildren<Collider>())
        h.radius = std::max(h.radius, Reach(c->bounds()));
      if (h.radius > 0.0f) sight.hazards.push_back(h);
    } else {
      for (auto& c : go->components())
        if (std::strcmp(c->TypeName(), "AddFuel") == 0) sight.fuelCans.push_back(at);
    }
  }
  return true;
}

}  // namespace sl::app
