#pragma once
// Keeps the hazards near the rocket readable on level six's nights without the flashlight:
// the scene's rim light (a faint outline on planets and asteroids) centred on the rocket,
// growing as the main light fades at dusk and gone again at dawn. Only the level with
// nights turns it on; the night's darkness and the flashlight's beam are left as they are.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class Light;
}  // namespace sl

namespace starlift {

class GameController;

class NightRim : public sl::Component {
  SL_COMPONENT(NightRim)
 public:
  /// The outline's colour and strength with the main light fully off.
  static constexpr sl::Color32 kNightColor{72, 98, 146, 255};
  /// How far from the rocket a surface still takes some of it (world units); about three
  /// seconds ahead at the start speed, well short of the flashlight's reach.
  static constexpr float kRange = 320.0f;

  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: it follows the run by itself.
  static void RegisterOperations() {}
  void Update() override;

  /// The strength last given, 0..1 (for tools and tests).
  float shown = 0.0f;

 private:
  sl::Ref<GameController> controller;
};

}  // namespace starlift
