#pragma once
// The lights that shade this frame: the main directional light, the ambient light that
// follows it, and the point and spot lights nearest the camera. Negative intensities (the
// night cycle overshoots 0 a little) count as 0, never as darkness taken from other lights.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Light.h"

namespace sl {

class Scene;

struct ShadingLight {
  LightType type = LightType::Point;
  Vector3 position{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};  // where the light travels (spot, directional)
  Vector3 radiance{0.0f};               // colour x intensity
  float range = 10.0f;
  float cosOuter = 0.0f;  // spot cone edge
  float cosInner = 0.0f;  // full strength inside
};

class SceneLights {
 public:
  static constexpr int kMaxLocalLights = 8;

  /// Collects the active, enabled lights of the scene.
  void Build(Scene& scene, const Vector3& cameraPosition);

  /// The first directional light in creation order; radiance 0 when there is none.
  const ShadingLight& main() const { return main_; }
  /// Further lights (point, spot and other directional ones), at most kMaxLocalLights.
  const std::vector<ShadingLight>& local() const { return local_; }
  /// Ambient: the scene's ambient colour x the main light's intensity, plus its floor.
  const Vector3& ambient() const { return ambient_; }
  /// The main light's intensity within 0..1 (0 without a main light).
  float mainLevel() const { return mainLevel_; }
  /// The scene's rim light (RenderSettings::rimLight): colour 0 when off.
  const Vector3& rimRadiance() const { return rimRadiance_; }
  const Vector3& rimCentre() const { return rimCentre_; }
  float rimRange() const { return rimRange_; }

 private:
  ShadingLight main_;
  std::vector<ShadingLight> local_;
  Vector3 ambient_{0.0f};
  float mainLevel_ = 0.0f;
  Vector3 rimRadiance_{0.0f};
  Vector3 rimCentre_{0.0f};
  float rimRange_ = 1.0f;
};

}  // namespace sl
