#pragma once
// An asteroid of a wave: thrown down the tunnel toward the climbing rocket when it starts,
// spinning, solid unless the rocket's shield is up (then the rocket flies through it), and
// removed as soon as the rocket is above it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/RocketFlight.h"
#include "world/SpinStep.h"

namespace sl {
class Collider;
class Rigidbody;
}  // namespace sl

namespace starlift {

class Asteroid : public sl::Component {
  SL_COMPONENT(Asteroid)
 public:
  static constexpr int kMinScale = 3;
  static constexpr int kMaxScale = 5;
  static constexpr int kMaxAxis = 4;
  static constexpr int kMinSpin = 80;
  static constexpr int kMaxSpin = 499;
  /// Launch numbers, both ends included; the impulse is the number times globalGravity.
  static constexpr int kMinLaunch = -1000;
  static constexpr int kMaxLaunch = -301;

  Asteroid();
  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const sl::Collision& collision) override;

 private:
  // What every step reads comes first, so that it shares the component's first lines.
  // What this asteroid last set its collider's trigger flag to, once it has set it.
  bool triggerSeen = false;
  bool triggerSet = false;
  sl::Ref<sl::GameObject> rocket;
  RocketFlight flight;  // the rocket's, looked up once
  sl::Vector3 rotation{0.0f};
  float speedRotate = 0.0f;
  SpinStep spin;

  float scale = 0.0f;
  /// Turns the launch number into an impulse; the template's value is every copy's.
  float globalGravity = 98.1f;
  sl::Ref<sl::Rigidbody> rigidbody;
  sl::Ref<sl::Collider> collider;  // looked up once the shield first needs it
};

}  // namespace starlift
