#pragma once
// A flashlight battery (level six's nights): adds half a charge to the rocket's
// flashlight, with no upper limit, and removes itself once taken or passed.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "rocket/RocketFly.h"

namespace sl {
class Collider;
}  // namespace sl

namespace starlift {

class Flashlight : public sl::Component {
  SL_COMPONENT(Flashlight)
 public:
  static constexpr float kCharge = 0.5f;

  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
  void Start() override;
  void Update() override;
  void OnTriggerEnter(sl::Collider& other) override;

 private:
  sl::Ref<sl::GameObject> rocket;
  sl::Vector3 size{0.0f};
  sl::Ref<RocketFly> rocketScript;
};

}  // namespace starlift
