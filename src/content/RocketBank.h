#pragma once
// The rocket answers the stick where the player can see it: its model banks and pitches
// toward where the stick sends it, up to kMaxTilt degrees, easing in and out, and a short
// trail under the flame stretches with the climb speed. Presentation only: the model is a
// child without colliders, the flame keeps the rotation the flight model gives it, and
// nothing here draws from the game's random source.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class GameObject;
class Joystick;
}  // namespace sl

namespace starlift {

class RocketFly;

class RocketBank : public sl::Component {
  SL_COMPONENT(RocketBank)
 public:
  /// The lean at full stick deflection, degrees.
  static constexpr float kMaxTilt = 25.0f;
  /// How fast the lean follows the stick: about 95% of the way in 0.35 s.
  static constexpr float kEase = 9.0f;
  /// Trail length per unit of climb speed (world units per physics step), and its bounds.
  static constexpr float kTrailPerSpeed = 2.4f;
  static constexpr float kTrailMax = 14.0f;

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name (none).
  static void RegisterOperations() {}
  void Start() override;
  void Update() override;

  /// Set by the template: the model that leans (the rocket's first child), its flame, and
  /// the trail under the flame.
  sl::Ref<sl::GameObject> model;
  sl::Ref<sl::GameObject> flame;
  sl::Ref<sl::GameObject> trail;

  /// The lean now, eased toward the stick: x follows the stick's vertical axis, y its
  /// horizontal one, each -1..1.
  sl::Vector2 lean{0.0f};

 private:
  /// The world turn for a lean.
  static sl::Quaternion Turn(sl::Vector2 lean);

  sl::Ref<sl::Joystick> stick;
  sl::Ref<RocketFly> flight;
  /// The turn last put on the model, taken off again before the next one.
  sl::Quaternion applied = sl::kIdentity;
  float trailLength = 0.0f;
};

}  // namespace starlift
