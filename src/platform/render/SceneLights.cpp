/*
 * Turns the scene's enabled, active lights into plain shading values for one picture. Build starts
 * from a black main light, lets the first directional light found replace it, ranks the others by
 * how near their reach comes to the camera and keeps the best few. The ambient and rim values come
 * last, because ambient scales with the main light's intensity.
 */
#include "platform/render/SceneLights.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

namespace sl {
namespace {

Vector3 Rgb(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f}; }

ShadingLight Describe(const Light& light) {
  ShadingLight s;
  s.type = light.type;
  const Transform& t = light.transform();
  s.position = t.position();
  s.direction = glm::normalize(t.rotation() * Vector3(0, 0, 1));
  s.radiance = Rgb(light.color) * std::max(light.intensity, 0.0f);
  s.range = std::max(light.range, 1e-3f);
  // The clamp keeps the half angle within 0.5 to 89.5 degrees, so cosInner stays above cosOuter. A
  // spotAngle of 60 gives 30 degrees at the edge (0.866) and 24 inside (0.914).
  const float half = glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f);
  s.cosOuter = std::cos(half);
  s.cosInner = std::cos(half * 0.8f);
  return s;
}

}  // namespace

void SceneLights::Build(Scene& scene, const Vector3& cameraPosition) {
  main_ = ShadingLight{};
  main_.type = LightType::Directional;
  main_.direction = Vector3(0, 0, 1);
  local_.clear();
  float mainIntensity = 0.0f;
  bool haveMain = false;
  std::vector<std::pair<float, ShadingLight>> candidates;
  for (GameObject* go : scene.objects()) {
    if (go->destroyed()) continue;
    int active = -1;  // asked of the hierarchy only for objects with a light
    for (const auto& component : go->components()) {
      auto* light = dynamic_cast<Light*>(component.get());
      if (light == nullptr || !light->enabled) continue;
      if (active < 0) active = go->activeInHierarchy() ? 1 : 0;
      // Leaves the component loop, so further lights on the same inactive object are skipped too.
      if (active == 0) break;
      ShadingLight s = Describe(*light);
      if (light->type == LightType::Directional && !haveMain) {
        haveMain = true;
        main_ = s;
        mainIntensity = std::max(light->intensity, 0.0f);
        continue;
      }
      if (s.radiance == Vector3(0.0f)) continue;  // switched off: costs nothing
      // Nearest first, counting a light's reach: a far lamp with a long range still matters.
      const float priority = s.type == LightType::Directional
                                 ? -1e30f
                                 : glm::distance(s.position, cameraPosition) - s.range;
      candidates.emplace_back(priority, s);
    }
  }
  // Directional lights come first at -1e30. A lamp 30 away with range 25 scores 5 and beats one 10
  // away with range 2, which scores 8. Equal scores keep scene order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& c : candidates) {
    if (static_cast<int>(local_.size()) == kMaxLocalLights) break;
    local_.push_back(c.second);
  }
  const RenderSettings* settings = scene.FindSystem<RenderSettings>();
  const RenderSettings defaults(scene);
  const RenderSettings& look = settings ? *settings : defaults;
  // Ambient uses the unclamped intensity: at 1.5 it grows by half, while mainLevel_ stops at 1.
  ambient_ = Rgb(look.ambientColor) * mainIntensity + Rgb(look.ambientFloor);
  mainLevel_ = std::min(mainIntensity, 1.0f);
  rimRadiance_ = Rgb(look.rimLight.color);
  rimCentre_ = look.rimLight.centre;
  rimRange_ = std::max(look.rimLight.range, 1e-3f);
}

}  // namespace sl
