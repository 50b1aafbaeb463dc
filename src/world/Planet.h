#pragma once
// A planet placed by a level generator. It gives itself a random size and spin, scores one
// point when the rocket flies through its passing zone, ends the run when the rocket hits
// it, and removes itself once the rocket has climbed more than its own height past it.
//
// The template: this component, a solid collider first (its world box gives the removal
// height), and a child object with a PassingZone, the trigger that reports the pass.
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/RocketFlight.h"
#include "world/SpinStep.h"

namespace sl {
class Collider;
}  // namespace sl

namespace starlift {

class PassingZone;

class Planet : public sl::Component {
  SL_COMPONENT(Planet)
 public:
  /// Whole-number scale range, both ends included.
  static constexpr int kMinScale = 30;
  static constexpr int kMaxScale = 49;
  static constexpr int kMaxAxis = 2;
  static constexpr int kMinSpin = 5;
  static constexpr int kMaxSpin = 24;

  Planet();
  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const sl::Collision& collision) override;
  /// Entries into the passing zone (forwarded by the zone's own object).
  void OnTriggerEnter(sl::Collider& other) override;

  /// The scale the generator assumed when it placed the planet (its placement margin).
  float tmpScale = 0.0f;

 private:
  sl::Ref<sl::GameObject> rocket;

 public:
  /// World size of the solid collider's box, refreshed every physics step.
  sl::Vector3 size{0.0f};

 private:
  sl::Vector3 rotation{0.0f};
  float speedRotate = 0.0f;
  float scale = 0.0f;
  /// Keeps each passing zone level and sized for the tunnel and the planet's diameter.
  void FollowZones(float tunnel, float diameter);

  /// True until the rocket first enters the passing zone.
  bool flagFirst = true;
  // Looked up once instead of on every step: the solid collider, the rocket's flight and
  // the passing zones below the planet (gathered again if its children change).
  sl::Ref<sl::Collider> solid;
  RocketFlight flight;
  std::vector<sl::Ref<PassingZone>> zones;
  size_t zonesChildCount = 0;
  bool zonesGathered = false;
  SpinStep spin;
};

}  // namespace starlift
