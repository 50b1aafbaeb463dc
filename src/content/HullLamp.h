#pragma once
// Keeps the player's own rocket readable at night: a faint lamp that goes with the rocket
// and lights its hull only (the material's fill light), never the planets around it. It
// grows as the scene's main light fades at dusk and goes as the light comes back at dawn.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class Light;
class MeshRenderer;
}  // namespace sl

namespace starlift {

class HullLamp : public sl::Component {
  SL_COMPONENT(HullLamp)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Finds the main light and the rocket's lit parts.
  void Start() override;
  void Update() override;

  /// The lamp's colour and strength with the main light fully off.
  sl::Color32 nightColor{70, 82, 110, 255};

 private:
  sl::Ref<sl::Light> mainLight;
  std::vector<sl::Ref<sl::MeshRenderer>> hull;
  float shown = -1.0f;  // the main-light level the hull was last lit for
};

}  // namespace starlift
