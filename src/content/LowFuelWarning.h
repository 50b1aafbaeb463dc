#pragma once
// The tank running dry, told before it happens: below a quarter of a tank the fuel gauge
// pulses and "Low fuel" shows on it, with one soft beep (when "Sound" is "On") each time
// the tank dips below the mark. The gauge's own fill and colours stay the flight model's:
// the pulse is a layer of its own over the gauge's fill.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
class Image;
class Text;
}  // namespace sl

namespace starlift {

class RocketFly;

class LowFuelWarning : public sl::Component {
  SL_COMPONENT(LowFuelWarning)
 public:
  static constexpr const char* kText = "Low fuel";
  /// Pulses a second.
  static constexpr float kPulseRate = 2.2f;
  static constexpr uint8_t kPulseAlpha = 110;

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name (none).
  static void RegisterOperations() {}
  void Start() override;
  void Update() override;

  bool warning() const { return warning_; }

  /// Set by the HUD: the gauge, the layer that pulses over its fill, the label, the beep.
  sl::Ref<sl::Image> gauge;
  sl::Ref<sl::Image> pulse;
  sl::Ref<sl::Text> label;
  sl::Ref<sl::AudioSource> beep;

 private:
  void Show(bool on);

  sl::Ref<RocketFly> flight;
  bool warning_ = false;
  /// Unscaled seconds since the warning came on: the pulse goes on while paused.
  float shownFor = 0.0f;
};

}  // namespace starlift
