#pragma once
// Scene-wide look: the sky material and the ambient light. Ambient follows the main light's
// intensity, so when the night cycle dims the main light to 0 lit surfaces go dark too and
// only lamps such as the rocket's flashlight show them.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace sl {

class RenderSettings : public SceneSystem {
 public:
  explicit RenderSettings(Scene& /*scene*/) {}
  /// The scene's settings, made on first use.
  static RenderSettings& Of(Scene& scene) { return scene.System<RenderSettings>(); }

  /// The background (a Sky material). When none is set, an active renderer with a Sky
  /// material supplies it; with neither, the camera's background colour fills the picture.
  std::shared_ptr<Material> skybox;
  /// Ambient light at main light intensity 1, scaled with that intensity.
  Color32 ambientColor{46, 50, 66, 255};
  /// Ambient light that stays whatever the main light does (keep it tiny: night is dark).
  Color32 ambientFloor{0, 0, 0, 255};

  /// A faint light along the silhouettes of lit surfaces near a point, on materials that
  /// take it ("_RimLight"): shapes near the player stay readable in the dark without
  /// lighting their faces. Strongest at `centre`, gone at `range`; off while black.
  struct RimLight {
    Color32 color{0, 0, 0, 255};
    Vector3 centre{0.0f};
    float range = 300.0f;
  };
  RimLight rimLight;
};

}  // namespace sl
