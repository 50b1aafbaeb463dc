// At night the rocket's flashlight is the only light: drawn from the game camera's place, a
// planet up the corridor must show inside the beam, and the far corridor must stay dark.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/RocketTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "rocket/RocketFly.h"
#include "runsetup/StaticPrefabs.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

constexpr int kSize = 48;
constexpr float kPlanetDiameter = 34.0f;

class FlashlightBeamTest : public ContentFixture {
 protected:
  static void SetUpTestSuite() {
    window = sl::Window::Create(sl::WindowOptions{kSize, kSize, true, "test", false});
  }
  static void TearDownTestSuite() { window.reset(); }
  void SetUp() override {
    ContentFixture::SetUp();
    if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here; beam tests skipped";
  }

  /// Red of the picture's centre: a white planet straight up the corridor `ahead` units above
  /// a rocket of `model` at the origin, at night, the flashlight at `charge` (or off at 0).
  int CentreRed(const char* model, float ahead, float charge) {
    sl::GameObject* rocket = sl::Resources::Load(RocketTemplates::Path(model));
    const sl::GameObject* lamp = rocket->GetComponent<RocketFly>()->flashlight.Get();
    const sl::Light& beam = *lamp->GetComponent<sl::Light>();

    sl::Scene scene("night");
    sl::GameObject& eye = scene.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    // Behind and below the rocket, looking up the tunnel, as in the game.
    eye.transform().localPosition = sl::Vector3(0.0f, -25.0f, 0.0f);
    eye.transform().SetLocalEulerAngles(sl::Vector3(-90.0f, 0.0f, 0.0f));
    auto& camera = eye.AddComponent<sl::Camera>();
    camera.fieldOfView = 50.0f;
    camera.farClipPlane = 4200.0f;
    camera.backgroundColor = {0, 0, 0, 255};

    if (charge > 0.0f) {
      sl::GameObject& light = scene.CreateObject("Flashlight");
      light.transform().localPosition = lamp->transform().localPosition;
      light.transform().localRotation = lamp->transform().localRotation;
      auto& copy = light.AddComponent<sl::Light>(sl::LightType::Spot);
      copy.color = beam.color;
      copy.range = beam.range;
      copy.spotAngle = beam.spotAngle;
      copy.intensity = charge;
    }

    sl::GameObject& planet = scene.CreateObject("Planet");
    planet.transform().localPosition = sl::Vector3(0.0f, ahead, 0.0f);
    planet.transform().localScale = sl::Vector3(kPlanetDiameter);
    planet.AddComponent<sl::MeshRenderer>(
        sl::MeshFactory::Make("planet", sl::MeshFactory::Sphere()),
        sl::Material::Create("white", sl::MaterialKind::Lit));

    const std::vector<uint8_t> rgba = sl::Renderer::RenderToImage(scene, eye, kSize, kSize);
    if (rgba.empty()) return -1;
    return rgba[(static_cast<size_t>(kSize / 2) * kSize + kSize / 2) * 4];
  }

  static inline std::unique_ptr<sl::Window> window;
};

TEST_F(FlashlightBeamTest, ThePlanetsAheadShowAndTheFarCorridorStaysDark) {
  struct Case {
    float ahead, charge;
    int minRed, maxRed;
  };
  const Case cases[] = {
      {150.0f, 1.0f, 180, 255},  // the next planet, bright
      {350.0f, 1.0f, 130, 255},  // three seconds and a half away, still clearly lit
      {350.0f, 0.25f, 30, 255},  // the dimmest beam of an almost empty charge still shows it
      {350.0f, 0.0f, 0, 2},      // the flashlight off: black
      {1000.0f, 1.0f, 0, 2},     // past the beam's reach the night stays dark
  };
  for (const char* model : StaticPrefabs::kRocketNames)
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << model << ", " << c.ahead << " ahead, charge " << c.charge);
      const int red = CentreRed(model, c.ahead, c.charge);
      EXPECT_GE(red, c.minRed);
      EXPECT_LE(red, c.maxRed);
    }
}

}  // namespace
}  // namespace starlift::test
