#pragma once
// The HUD's slider above the stick shows where the rocket is across the corridor: its value
// follows the rocket's X from one wall (0) to the other (1). It only shows; the slider still
// changes nothing in the flight.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class Slider;
}

namespace starlift {

class RocketFly;

class CorridorGauge : public sl::Component {
  SL_COMPONENT(CorridorGauge)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name (none).
  static void RegisterOperations() {}
  void Update() override;

  sl::Ref<sl::Slider> slider;

 private:
  sl::Ref<RocketFly> flight;
};

}  // namespace starlift
