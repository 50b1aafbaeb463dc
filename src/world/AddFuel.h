#pragma once
// A fuel canister: holds half to seven tenths of a tank, refuels the rocket that flies
// through it (never past a full tank) and removes itself once taken, or once the rocket
// has climbed more than its own height past it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class Collider;
}  // namespace sl

namespace starlift {

class AddFuel : public sl::Component {
  SL_COMPONENT(AddFuel)
 public:
  static constexpr float kMinValue = 0.5f;
  static constexpr float kMaxValue = 0.7f;

  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
  void Start() override;
  void Update() override;
  void OnTriggerEnter(sl::Collider& other) override;

  /// What `value` of fuel gives a tank holding `fuel`: the rest up to full when it would
  /// overflow (0, or a hair below, for a full tank).
  static float AmountFor(float fuel, float value);

 private:
  float value = 0.0f;
  sl::Ref<sl::GameObject> rocket;
  sl::Vector3 size{0.0f};
};

}  // namespace starlift
