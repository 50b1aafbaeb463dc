#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace sl {
namespace {

// Mesa's software GL compiles shaders to machine code and keeps some allocations for the
// life of the process, out of reach of a leak check's stack matching (and the slow unwinder
// that could match them deadlocks inside that compiler). Allocations made while drawing are
// left out of the leak check; every other test of this program keeps it.
struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocationsIgnored() { __lsan_disable(); }
  ~DriverAllocationsIgnored() { __lsan_enable(); }
#endif
};

constexpr int kWidth = 270;  // a quarter of the portrait canvas: 4 canvas units per pixel
constexpr int kHeight = 480;

struct Picture {
  std::vector<uint8_t> rgba;
  Color32 At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2], 255};
  }
  // A canvas point of the 1080 x 1920 reference.
  Color32 AtCanvas(float x, float y) const { return At(static_cast<int>(x / 4), static_cast<int>(y / 4)); }
  int CountInCanvasRect(UiRect r, bool (*test)(Color32)) const {
    int n = 0;
    for (int y = static_cast<int>(r.min.y / 4); y < static_cast<int>(r.max.y / 4); ++y)
      for (int x = static_cast<int>(r.min.x / 4); x < static_cast<int>(r.max.x / 4); ++x) n += test(At(x, y));
    return n;
  }
};

int Sum(Color32 c) { return c.r + c.g + c.b; }
bool Whitish(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Lit(Color32 c) { return Sum(c) > 300; }

// Two lit planets above and below the middle of the screen, a sky, and a HUD.
struct HudScene {
  HudScene() {
    GameObject& camera = scene.CreateObject("Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = Vector3(0, 0, -10);
    camera.AddComponent<Camera>().fieldOfView = 40.0f;
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().localRotation = Euler(25.0f, -30.0f, 0.0f);
    sun.AddComponent<Light>(LightType::Directional).color = {255, 255, 255, 255};
    auto sky = Material::Create("Sky", MaterialKind::Sky);
    sky->SetFloat("_Exposure", 2.0f);
    RenderSettings::Of(scene).skybox = sky;
    auto mesh = MeshFactory::Make("sphere", MeshFactory::Sphere());
    auto orange = Material::Create("planet", MaterialKind::Lit, {220, 120, 60, 255});
    for (float y : {1.6f, -1.6f}) {
      GameObject& planet = scene.CreateObject("Planet");
      planet.transform().localPosition = Vector3(0, y, 0);
      planet.transform().localScale = Vector3(2.0f);
      planet.AddComponent<MeshRenderer>(mesh, orange);
    }

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    label = &canvas.CreateChild("Score");
    label->AddComponent<RectTransform>().Place({0, 0}, {48, 48}, {700, 140});
    auto& text = label->AddComponent<Text>();
    text.text = "Score: 42";
    text.fontSize = 110;
    text.bold = true;
    text.outline = true;

    GameObject& gauge = canvas.CreateChild("Fuel");
    gauge.AddComponent<RectTransform>().Place({0, 0}, {48, 1640}, {400, 200});
    auto& fill = gauge.AddComponent<Image>();
    fill.color = {17, 130, 1, 255};
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.5f;  // the right half stays sky

    GameObject& button = canvas.CreateChild("Pause");
    button.AddComponent<RectTransform>().Place({1, 1}, {-48, -48}, {400, 240});
    auto& look = button.AddComponent<Image>();
    look.color = {200, 30, 40, 255};
    look.cornerRadius = 100;
    button.AddComponent<Button>();
  }

  Picture Draw() {
    Renderer::Render(scene, kWidth, kHeight);
    UiRenderer::Render(scene, kWidth, kHeight);
    return {Screenshot::ReadPixels(kWidth, kHeight)};
  }

  Scene scene{"hud"};
  GameObject* label = nullptr;
};

TEST(Screenshot, HudIsDrawnOverTheLitScene) {
  [[maybe_unused]] const DriverAllocationsIgnored ignored;
  auto window = Window::Create(WindowOptions{kWidth, kHeight, true, "ui-test", false});
  if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (SDL offscreen over EGL/Mesa)";
  {
    HudScene hud;
    const Picture picture = hud.Draw();
    ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    if (const char* dir = std::getenv("STARLIFT_TEST_PICTURES"))
      Screenshot::WritePixels(std::string(dir) + "/ui-hud.png", kWidth, kHeight, picture.rgba);

    // Not blank.
    const auto [lo, hi] = std::minmax_element(picture.rgba.begin(), picture.rgba.end());
    EXPECT_GT(*hi - *lo, 150);
    // Sky at the middle edge, between the planets: dark and bluish.
    const Color32 sky = picture.AtCanvas(60, 960);
    EXPECT_LT(Sum(sky), 150);
    EXPECT_GE(sky.b, sky.r);
    // The planets, lit orange, where the camera sees them.
    for (float y : {640.0f, 1280.0f}) {
      const Color32 planet = picture.AtCanvas(540, y);
      EXPECT_GT(planet.r, 120) << y;
      EXPECT_GT(planet.r, planet.b + 60) << y;
    }
    // The label's white glyphs in its box, and only there.
    const int labelPixels = picture.CountInCanvasRect({{48, 48}, {748, 188}}, Whitish);
    EXPECT_GT(labelPixels, 150);
    EXPECT_LT(labelPixels, 175 * 35 * 3 / 4);  // glyphs, not a white block
    EXPECT_LT(picture.CountInCanvasRect({{48, 300}, {748, 440}}, Whitish), 10);  // a few stars at most
    // The gauge is half filled from the left.
    const Color32 filled = picture.AtCanvas(148, 1740), empty = picture.AtCanvas(348, 1740);
    EXPECT_GT(filled.g, 100);
    EXPECT_LT(filled.r, 60);
    EXPECT_LT(empty.g, 60);
    // The button: red, with rounded corners showing the sky.
    const Color32 middle = picture.AtCanvas(832, 1752), corner = picture.AtCanvas(636, 1636);
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 80);
    EXPECT_LT(corner.r, 80);

    // Without the label, its box shows only what is behind it.
    hud.label->SetActive(false);
    EXPECT_LT(hud.Draw().CountInCanvasRect({{48, 48}, {748, 188}}, Whitish), labelPixels / 10);
  }
  UiRenderer::Shutdown();
}

// The window's programs started (and their first draws made) as it opens leave the first
// picture exactly as a window that starts them inside its first frame draws it.
TEST(Screenshot, ProgramsPreparedAsTheWindowOpensDrawTheSameFirstPicture) {
  [[maybe_unused]] const DriverAllocationsIgnored ignored;
  std::vector<uint8_t> pictures[2];
  for (bool prepared : {false, true}) {
    auto window = Window::Create(WindowOptions{kWidth, kHeight, true, "ui-test", false});
    if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (SDL offscreen over EGL/Mesa)";
    if (prepared) {
      Renderer::PrepareShaders();
      UiRenderer::PrepareShaders();
    }
    HudScene hud;
    pictures[prepared] = hud.Draw().rgba;
    UiRenderer::Shutdown();
  }
  ASSERT_EQ(pictures[0].size(), static_cast<size_t>(kWidth) * kHeight * 4);
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

// Power-up panels: a plain frame under each icon. Plain colour reads no texture, so the
// frames join the icons' call, and each still shows its own colour, not the picture's.
TEST(Screenshot, PlainPanelsUnderTheirIconsAreOneDrawCallAndKeepTheirColours) {
  [[maybe_unused]] const DriverAllocationsIgnored ignored;
  auto window = Window::Create(WindowOptions{kWidth, kHeight, true, "ui-test", false});
  if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (SDL offscreen over EGL/Mesa)";
  {
    Scene scene{"panels"};
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto icon = Sprite::Generate("icon", 4, 4, [](int, int) { return Color32{20, 220, 30, 255}; });
    const Color32 frames[] = {{220, 30, 30, 255}, {30, 40, 230, 255}};
    for (int i = 0; i < 2; ++i) {
      GameObject& panel = canvas.CreateChild("Panel");
      panel.AddComponent<RectTransform>().Place({0, 0}, {100.0f + 500.0f * i, 800}, {400, 400});
      panel.AddComponent<Image>().color = frames[i];
      GameObject& lamp = panel.CreateChild("Icon");
      lamp.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {160, 160});
      lamp.AddComponent<Image>().sprite = icon;
    }
    Renderer::Render(scene, kWidth, kHeight);
    UiRenderer::Render(scene, kWidth, kHeight);
    EXPECT_EQ(Renderer::stats().drawCalls, 1);
    const Picture picture{Screenshot::ReadPixels(kWidth, kHeight)};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const float left = 100.0f + 500.0f * i;
      const Color32 frame = picture.AtCanvas(left + 40, 840), lamp = picture.AtCanvas(left + 200, 1000);
      EXPECT_NEAR(frame.r, frames[i].r, 8);
      EXPECT_NEAR(frame.g, frames[i].g, 8);
      EXPECT_NEAR(frame.b, frames[i].b, 8);
      EXPECT_GT(lamp.g, 180);
      EXPECT_LT(lamp.r + lamp.b, 120);
    }
  }
  UiRenderer::Shutdown();
}

TEST(Screenshot, AScreenWithTextOfManySizesDrawsEveryLabelFrameAfterFrame) {
  [[maybe_unused]] const DriverAllocationsIgnored ignored;
  auto window = Window::Create(WindowOptions{kWidth, kHeight, true, "ui-test", false});
  if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (SDL offscreen over EGL/Mesa)";
  {
    // More sizes of text in one frame than the glyph cache keeps between frames: 30 labels
    // of 10 to 39 pixels, in a grid of 5 x 6 cells.
    Scene scene{"labels"};
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    constexpr int kLabels = 30;
    auto cell = [](int i) { return Vector2(16.0f + 212.0f * (i % 5), 40.0f + 310.0f * (i / 5)); };
    for (int i = 0; i < kLabels; ++i) {
      GameObject& label = canvas.CreateChild("Label");
      label.AddComponent<RectTransform>().Place({0, 0}, cell(i), {200, 200});
      auto& text = label.AddComponent<Text>();
      text.text = std::string(2, 'I');  // (a one-letter literal trips a false warning of GCC 12)
      text.bold = true;
      text.fontSize = 40.0f + 4.0f * i;
      text.color = {255, 255, 255, 255};
    }
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      UiRenderer::Render(scene, kWidth, kHeight);
      const Picture picture{Screenshot::ReadPixels(kWidth, kHeight)};
      if (const char* dir = std::getenv("STARLIFT_TEST_PICTURES"))
        Screenshot::WritePixels(std::string(dir) + "/ui-labels.png", kWidth, kHeight, picture.rgba);
      for (int i = 0; i < kLabels; ++i)
        EXPECT_GT(picture.CountInCanvasRect({cell(i), cell(i) + Vector2(200.0f)}, Lit), 0) << "label " << i;
    }
  }
  UiRenderer::Shutdown();
}

}  // namespace
}  // namespace sl
