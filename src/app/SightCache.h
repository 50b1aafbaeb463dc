#pragma once
// What the pilot's sight looked up once and keeps from frame to frame instead of asking
// every object for its parts again on every frame: the rocket's flight and each hazard's
// solid collider and body, all as weak references. A part that went away, or an object
// whose components changed, is looked up again; entries of objects that are gone are
// dropped as the list grows.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/core/Object.h"
#include "world/RocketFlight.h"

namespace sl {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace sl

namespace sl::app {

class SightCache {
 public:
  struct Parts {
    Collider* solid = nullptr;  // the first collider: the part that hits
    Rigidbody* body = nullptr;
  };

  starlift::RocketFly* Flight(GameObject* rocket) { return flight_.Of(rocket); }
  Parts SolidParts(GameObject& hazard);
  /// Ends a frame's reading: forgets the objects it did not see once they add up.
  void EndFrame();

 private:
  struct Kept {
    Ref<GameObject> object;
    Ref<Collider> solid;
    Ref<Rigidbody> body;
    size_t components = 0;
    bool hasSolid = false;
    bool hasBody = false;
    uint64_t frame = 0;
  };
  starlift::RocketFlight flight_;
  std::unordered_map<uint64_t, Kept> parts_;
  uint64_t frame_ = 1;
  size_t seenThisFrame_ = 0;
};

}  // namespace sl::app
