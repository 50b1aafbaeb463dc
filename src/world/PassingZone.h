#pragma once
// The trigger slab that scores a planet. It sits on a child of the planet and spans the
// whole tunnel at the planet's height, a little thicker than the planet, so the rocket
// enters it wherever it passes and before it can touch the planet. The planet spins; the
// slab stays level. Entries are handed to the Planet on the parent object.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class BoxCollider;
class Collider;
}  // namespace sl

namespace starlift {

class PassingZone : public sl::Component {
  SL_COMPONENT(PassingZone)
 public:
  /// How far (world units) the slab reaches past the planet's surface above and below, and
  /// past the tunnel's walls: a few physics steps of climb.
  static constexpr float kLead = 10.0f;

  /// Keeps the slab level and sized for a tunnel of half-width `tunnelHalfWidth` around a
  /// planet of world diameter `planetDiameter`. Called by the planet after it has turned.
  void Follow(float tunnelHalfWidth, float planetDiameter);
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}

  void OnTriggerEnter(sl::Collider& other) override;

 private:
  sl::Ref<sl::BoxCollider> slab;  // looked up once: the planet calls Follow on every step
};

}  // namespace starlift
