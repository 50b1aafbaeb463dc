#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneLights.h"

namespace sl {
namespace {

Light& AddLight(Scene& scene, LightType type, const Vector3& position, float intensity = 1.0f) {
  GameObject& go = scene.CreateObject("Lamp");
  go.transform().localPosition = position;
  Light& light = go.AddComponent<Light>(type);
  light.color = {255, 255, 255, 255};
  light.intensity = intensity;
  return light;
}

// The night cycle drives the main light a little below 0 and back up to 1.
TEST(SceneLights, AmbientAndSunFollowTheMainLightDownToDarkness) {
  struct Case {
    float intensity;
    float expected;  // of the sun's radiance and of the ambient, relative to full day
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{-0.05f, 0.0f}}) {
    SCOPED_TRACE(c.intensity);
    Scene scene("lights");
    RenderSettings::Of(scene).ambientColor = {100, 100, 100, 255};
    AddLight(scene, LightType::Directional, {}, c.intensity);
    SceneLights lights;
    lights.Build(scene, Vector3(0.0f));
    EXPECT_NEAR(lights.main().radiance.r, c.expected, 1e-5f);
    EXPECT_NEAR(lights.ambient().r, c.expected * 100.0f / 255.0f, 1e-5f);
  }
}

TEST(SceneLights, NoLightMeansNoLight) {
  Scene scene("dark");
  SceneLights lights;
  lights.Build(scene, Vector3(0.0f));
  EXPECT_EQ(lights.main().radiance, Vector3(0.0f));
  EXPECT_EQ(lights.ambient(), Vector3(0.0f));
  EXPECT_TRUE(lights.local().empty());
}

TEST(SceneLights, LampsNearestTheCameraAreKeptWithinTheLimit) {
  Scene scene("lamps");
  AddLight(scene, LightType::Directional, {}, 1.0f);
  AddLight(scene, LightType::Directional, {}, 1.0f);  // a second sun shines as a local light
  for (int i = 0; i < 12; ++i) AddLight(scene, LightType::Point, {0, 0, 100.0f + i * 10.0f});
  Light& flashlight = AddLight(scene, LightType::Spot, {0, 0, 1});
  AddLight(scene, LightType::Point, {0, 0, 2}).enabled = false;
  AddLight(scene, LightType::Point, {0, 0, 2}, 0.0f);  // switched off
  AddLight(scene, LightType::Point, {0, 0, 2}).gameObject().SetActive(false);

  SceneLights lights;
  lights.Build(scene, Vector3(0.0f));
  ASSERT_EQ(lights.local().size(), static_cast<size_t>(SceneLights::kMaxLocalLights));
  EXPECT_EQ(lights.local()[0].type, LightType::Directional);
  EXPECT_EQ(lights.local()[1].type, LightType::Spot);
  EXPECT_EQ(lights.local()[1].position, flashlight.transform().position());
  // Then the point lights in order of distance: the farthest ones are left out.
  EXPECT_FLOAT_EQ(lights.local()[2].position.z, 100.0f);
  EXPECT_FLOAT_EQ(lights.local().back().position.z, 150.0f);
}

}  // namespace
}  // namespace sl
