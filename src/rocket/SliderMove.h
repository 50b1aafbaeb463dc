#pragma once
// The HUD slider's handler. The slider is decoration: moving it changes nothing in the
// flight, so the handler and the component's updates do nothing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class GameObject;
class Slider;
}  // namespace sl

namespace starlift {

class RocketFly;

class SliderMove : public sl::Component {
  SL_COMPONENT(SliderMove)
 public:
  SliderMove();
  void Reflect(sl::FieldVisitor& v) override;
  static void RegisterOperations();

  /// Bound to the slider's value change; has no effect.
  void onSliderMove();

 private:
  sl::Ref<sl::GameObject> rocket;
  sl::Ref<RocketFly> rocketScript;
  sl::Ref<sl::Slider> slider;
};

}  // namespace starlift
