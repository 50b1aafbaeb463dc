#pragma once
// The flashlight panel: a switch for the rocket's spot light. It shows the rocket's charge
// (`lightPower`, fed by batteries), turns the light on with a tap while there is charge,
// drains the charge while the light is on (a full charge lasts flashlightTime x
// resourceTime) and dims the beam with the charge down to a quarter.
#include "hud/PanelRefusal.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"

namespace starlift {

class FlashlightPanel : public sl::Component {
  SL_COMPONENT(FlashlightPanel)
 public:
  static constexpr float kStep = 0.25f;
  /// The beam follows the charge inside this band and keeps its last intensity outside it.
  static constexpr float kDimmest = 0.25f;
  static constexpr float kBrightest = 1.0f;

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();
  void Start() override;
  void Update() override;
  /// On while there is charge, off again on the next tap.
  void onButtonClick();

  /// The rocket's charge as last shown.
  float fillArea = 0.0f;

 private:
  sl::Routine Drain();
  void SwitchLight(bool on);

  float commonResTime = 0.0f;
  bool isActive = false;
  /// A tap on an empty battery dims the panel a moment and buzzes.
  PanelRefusal refusal;
  sl::Ref<sl::Image> image;
  sl::Ref<sl::Text> statusText;
  sl::Ref<sl::GameObject> rocket;
  sl::Ref<RocketFly> rocketScript;
  sl::Ref<sl::Light> light;
  /// Counts the switch-ons: only the drain of the latest one runs, so switching off and on
  /// within a quarter second does not leave two drains spending the charge.
  int drainTicket = 0;
};

}  // namespace starlift
