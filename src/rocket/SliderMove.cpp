/*
 * Exposes three references to reflection and one handler to calls by name; the handler's body is
 * empty, so a call leaves references and flight untouched.
 */
#include "rocket/SliderMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/ui/Slider.h"
#include "rocket/RocketFly.h"

namespace starlift {

SliderMove::SliderMove() = default;

void SliderMove::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(rocket);
  SL_FIELD(rocketScript);
  SL_FIELD(slider);
}

void SliderMove::RegisterOperations() {
  sl::Operations::Register<SliderMove>("onSliderMove", &SliderMove::onSliderMove);
}

void SliderMove::onSliderMove() {}

}  // namespace starlift
