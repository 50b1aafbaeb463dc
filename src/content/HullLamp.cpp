/*
 * Start collects the light and the hull's lit renderers once; Update then turns the light's
 * intensity into a fill colour and writes it to their materials only when the level has moved.
 */
#include "content/HullLamp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace starlift {

void HullLamp::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(nightColor);
  SL_FIELD(mainLight);
}

void HullLamp::Start() {
  // The scene's main light: its first directional light, as the renderer takes it.
  for (sl::Component* component : scene().components()) {
    auto* light = dynamic_cast<sl::Light*>(component);
    if (light != nullptr && light->type == sl::LightType::Directional && light->gameObject().activeInHierarchy()) {
      mainLight = sl::Ref<sl::Light>(light);
      break;
    }
  }
  for (sl::MeshRenderer* renderer : gameObject().GetComponentsInChildren<sl::MeshRenderer>(true))
    if (renderer->material && renderer->material->kind == sl::MaterialKind::Lit) hull.emplace_back(renderer);
}

void HullLamp::Update() {
  const sl::Light* light = mainLight.Get();
  // Without a main light the level counts as full day, so the lamp stays dark.
  const float level = light ? std::clamp(light->intensity, 0.0f, 1.0f) : 1.0f;
  // shown starts at -1, so the first Update always gets past this test.
  if (std::abs(level - shown) < 0.01f) return;
  shown = level;
  const float dark = 1.0f - level;
  // At an intensity of 0.25, dark is 0.75 and the default night colour 70, 82, 110 becomes 52, 61,
  // 82, as the casts cut off fractions.
  const sl::Color32 lamp{static_cast<uint8_t>(nightColor.r * dark), static_cast<uint8_t>(nightColor.g * dark),
                         static_cast<uint8_t>(nightColor.b * dark), 255};
  for (const auto& ref : hull) {
    sl::MeshRenderer* renderer = ref.Get();
    if (renderer == nullptr || !renderer->material) continue;
    // By day the hull keeps the shared material (and its batch) until the first dusk.
    if (renderer->material->fillLight == lamp) continue;
    renderer->UniqueMaterial().fillLight = lamp;
  }
}

}  // namespace starlift
