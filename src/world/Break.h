#pragma once
// The brake object: a slowly spinning cloud that brakes the rocket each time the rocket
// enters it (half speed for a while, two points) and is not used up. It removes itself as
// soon as the rocket comes within its own height below it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class Collider;
}  // namespace sl

namespace starlift {

class Break : public sl::Component {
  SL_COMPONENT(Break)
 public:
  /// Whole-number ranges, both ends included.
  static constexpr int kMinScale = 5;
  static constexpr int kMaxScale = 9;
  static constexpr int kMaxAxis = 4;
  /// Spin, degrees per second.
  static constexpr float kSpeedRotate = 10.0f;

  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
  void Start() override;
  void Update() override;
  void OnTriggerEnter(sl::Collider& other) override;

 private:
  sl::Ref<sl::GameObject> rocket;
  sl::Vector3 size{0.0f};
  float scale = 0.0f;
  sl::Vector3 rotation{0.0f};
  float speedRotate = 0.0f;
};

}  // namespace starlift
