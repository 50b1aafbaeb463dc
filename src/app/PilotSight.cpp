#include "app/PilotSight.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/SightCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "rocket/FlightModel.h"
#include "rocket/RocketFly.h"
#include "world/AddFuel.h"
#include "world/Asteroid.h"
#include "world/Planet.h"

namespace sl::app {

namespace {

// A hyper jump climbs 100 units a step with the colliders off: nothing ahead can hit.
constexpr float kJumpSpeed = 20.0f;
// How far up the pilot looks, world units: a planet's first sight, as on screen.
constexpr float kLookAhead = 2200.0f;

float Reach(const Bounds& b) { return std::max(b.extents().x, b.extents().z); }

enum class Kind { Solid, BlackHole, Fuel };  // the order says which wins for one object
struct Seen {
  GameObject* object;
  Kind kind;
};

/// Kept from frame to frame: the pilot reads the scene on every one.
std::vector<Seen>& Scratch() {
  static std::vector<Seen> seen;
  return seen;
}

}  // namespace

bool PilotSight::Read(Scene& scene, PilotSight& sight, SightCache& cache) {
  GameObject* rocketObject = scene.FindWithTag("Rocket");
  starlift::RocketFly* fly = cache.Flight(rocketObject);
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

  // What the pilot looks for, from the scene's own lists of planets, asteroids, black holes
  // and canisters instead of a type test of every component, put back in the order the
  // scene made them: the planner adds the hazards up in that order.
  std::vector<Seen>& seen = Scratch();
  seen.clear();
  for (Component* c : scene.OfType<starlift::Planet>()) seen.push_back({&c->gameObject(), Kind::Solid});
  for (Component* c : scene.OfType<starlift::Asteroid>()) seen.push_back({&c->gameObject(), Kind::Solid});
  for (GameObject* go : scene.Tagged("BlackHole")) seen.push_back({go, Kind::BlackHole});
  for (Component* c : scene.OfType<starlift::AddFuel>()) seen.push_back({&c->gameObject(), Kind::Fuel});
  std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
    const uint64_t ka = a.object->creationOrder(), kb = b.object->creationOrder();
    return ka != kb ? ka < kb : a.kind < b.kind;
  });

  const float low = sight.rocket.y - 60.0f, high = sight.rocket.y + kLookAhead;
  auto ahead = [&](const Vector3& p) { return p.y > low && p.y < high; };
  const GameObject* previous = nullptr;
  for (const Seen& s : seen) {
    GameObject* go = s.object;
    // A planet that is also a canister is a planet; a canister twice is one canister.
    if (go == previous) continue;
    previous = go;
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    const Vector3 at = go->transform().position();
    if (!ahead(at)) continue;
    if (s.kind == Kind::Solid) {
      // The solid first collider is the part that hits (a planet's zone is a trigger).
      const SightCache::Parts parts = cache.SolidParts(*go);
      if (parts.solid == nullptr) continue;
      const Bounds bounds = parts.solid->bounds();
      Hazard h;
      h.position = bounds.center;
      h.radius = Reach(bounds);
      if (parts.body != nullptr && !parts.body->isKinematic) h.velocity = parts.body->velocity();
      sight.hazards.push_back(h);
    } else if (s.kind == Kind::BlackHole) {
      // Keep clear of its pull, not just its core: the widest of its colliders.
      Hazard h;
      h.position = at;
      for (Collider* c : go->GetComponentsInChildren<Collider>())
        h.radius = std::max(h.radius, Reach(c->bounds()));
      if (h.radius > 0.0f) sight.hazards.push_back(h);
    } else {
      sight.fuelCans.push_back(at);
    }
  }
  seen.clear();  // nothing of this frame's scene is kept to the next
  cache.EndFrame();
  return true;
}

}  // namespace sl::app
