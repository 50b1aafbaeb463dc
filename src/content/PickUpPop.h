#pragma once
// A small visible "got it" at the rocket whenever it takes fuel, a battery or a power-up
// (RocketFly::PickUpEvent): a ring of light that widens and fades around it in a third of a
// second. A child of the rocket, so it climbs with it. Presentation only.
#include <memory>

#include "content/RocketEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sl {
class Material;
class Mesh;
}  // namespace sl

namespace starlift {

class PickUpPop : public RocketEffect {
  SL_COMPONENT(PickUpPop)
 public:
  static constexpr float kSeconds = 0.35f;
  /// The ring's diameter as it appears and as it fades, world units.
  static constexpr float kStartSize = 1.2f;
  static constexpr float kEndSize = 3.8f;

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();
  /// Pops now (a pick-up during a pop starts it again).
  void Play() override;
  bool playing() const { return age >= 0.0f; }

  /// Set by the template: the ring and its glowing material.
  std::shared_ptr<sl::Mesh> ringMesh;
  std::shared_ptr<sl::Material> ringMaterial;

 private:
  sl::Event<>& Trigger(RocketFly& fly) const override;
  void Pose(float t) override;
  float Lifetime() const override { return kSeconds; }
  /// Hides the ring.
  void End() override;

  sl::Ref<sl::GameObject> ring;
  std::shared_ptr<sl::Material> ownRing;
};

}  // namespace starlift
