#pragma once
// The exhaust flame: it takes the lean that the flight model computes from the stick, until
// the run is over, when it keeps its last rotation. It sits two levels below the rocket's
// root object (root -> model -> flame).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class GameObject;
}

namespace starlift {

class RocketFly;

class Soplo : public sl::Component {
  SL_COMPONENT(Soplo)
 public:
  Soplo();
  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
  void Start() override;
  void Update() override;

 private:
  sl::Ref<sl::GameObject> rocket;
  sl::Ref<RocketFly> rocketScript;
  sl::Quaternion soploRotation = sl::kIdentity;
};

}  // namespace starlift
