#pragma once
// Fades the rocket's shield sphere: when played it turns the sphere's material opaque
// white and lowers its opacity every quarter second, so that the sphere is clear when the
// shield's time is up. It sits on the sphere, which the rocket shows and hides itself.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "rocket/RocketFly.h"

namespace starlift {

class ShieldAnimation : public sl::Component {
  SL_COMPONENT(ShieldAnimation)
 public:
  static constexpr float kPeriod = 0.25f;

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// Starts clear.
  void Start() override;
  /// Looks for the rocket until it has it.
  void Update() override;

  /// Opaque at once, then a fade over shieldTime x resourceTime. Before the rocket has been
  /// found, or after game over, the sphere stays opaque.
  void AnimationPlay();

  // --- fields ---
 private:
  sl::Ref<sl::GameObject> rocket;
  sl::Ref<RocketFly> rocketScript;

 public:
  /// Length of the current fade in seconds, set on every play.
  float time = 0.0f;

 private:
  sl::Routine Fade();
  /// White at this opacity (0..1), on the sphere's own copy of its material.
  void SetAlpha(float alpha);
};

}  // namespace starlift
