#pragma once
// The rocket's RocketFly, looked up once and kept: looked up again only when the rocket
// object changes. Every asteroid and planet asks for it on every step.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "rocket/RocketFly.h"

namespace starlift {

class RocketFlight {
 public:
  /// The flight of `rocket`, or nullptr for no rocket (or one without a RocketFly).
  RocketFly* Of(sl::GameObject* rocket) {
    if (rocket == nullptr) return nullptr;
    RocketFly* fly = kept_.Get();
    if (fly == nullptr || &fly->gameObject() != rocket) {
      fly = rocket->GetComponent<RocketFly>();
      kept_ = fly;
    }
    return fly;
  }

 private:
  sl::Ref<RocketFly> kept_;
};

}  // namespace starlift
