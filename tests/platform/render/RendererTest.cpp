/*
 * Draws a small demo scene offscreen and checks the pixels by colour and brightness ranges, not
 * against stored pictures. Most tests build a fresh DemoScene, change its sky, lights or
 * materials, turn it into a Picture through Draw, and sample that where PixelOf puts a point of
 * the world. The night tests first set sky exposure and sun to zero, so what still shows comes
 * from the light under test. The others check draw counts, alpha and PNG output. They all rely on
 * the fixture's one window for the whole suite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DemoScene.h"
#include "OffscreenGl.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

namespace sl {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Four bytes per pixel, red first, rows running from the top down.
struct Picture {
  std::vector<uint8_t> rgba;
  int width = kWidth;
  int height = kHeight;
  // Coordinates are not checked, so they must lie inside the picture. At width 96, pixel (2, 1)
  // starts at byte (1 * 96 + 2) * 4 = 392.
  Color32 At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  Color32 At(std::pair<int, int> xy) const { return At(xy.first, xy.second); }
  // Every fourth byte is alpha and is skipped: an opaque black picture would otherwise count as
  // 255. An empty picture gives 0.
  int Brightest() const {
    int most = 0;
    for (size_t i = 0; i < rgba.size(); ++i)
      if (i % 4 != 3) most = std::max<int>(most, rgba[i]);
    return most;
  }
};

// The size travels with the bytes because At needs the width to find a row. Pass the same size to
// PixelOf, or the sample lands on another spot.
Picture Draw(testing::DemoScene& demo, int width = kWidth, int height = kHeight) {
  return {Renderer::RenderToImage(demo.scene, *demo.cameraObject, width, height), width, height};
}

// From 0 to 765; the channels are added as int, so they do not wrap at 255. Alpha is left out.
int Sum(Color32 c) { return c.r + c.g + c.b; }

class RendererTest : public testing::OffscreenGl {};

TEST_F(RendererTest, LitSpheresUnderAStarrySky) {
  testing::DemoScene demo;
  const Picture picture = Draw(demo, 160, 120);
  ASSERT_EQ(picture.rgba.size(), 160u * 120u * 4u);

  // The sky: rows above the spheres are dark blue, with a few stars much brighter.
  std::vector<Color32> sky;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 160; ++x) sky.push_back(picture.At(x, y));
  // Sorted by brightness, the middle entry is plain sky: the few stars gather at the end and
  // cannot pull it up as they would an average.
  std::sort(sky.begin(), sky.end(), [](Color32 a, Color32 b) { return Sum(a) < Sum(b); });
  const Color32 median = sky[sky.size() / 2];
  EXPECT_GT(median.b, median.r);
  EXPECT_GE(median.b, median.g);
  EXPECT_LT(Sum(median), 150);
  EXPECT_GT(median.b, 8) << "the sky is not black at daylight exposure";
  const auto stars =
      std::count_if(sky.begin(), sky.end(), [&](Color32 c) { return Sum(c) > Sum(median) + 120; });
  EXPECT_GE(stars, 2);
  // The sample is 30 rows of 160, so 4800 pixels, and fewer than 240 of them may be stars.
  EXPECT_LT(stars, static_cast<long>(sky.size() / 20));

  // The spheres: orange and lit where the sun falls, the middle one at the picture's centre.
  for (GameObject* sphere : demo.spheres) {
    const Color32 c = picture.At(demo.PixelOf(sphere->transform().position(), 160, 120));
    EXPECT_GT(c.r, 120) << sphere->transform().position().x;
    EXPECT_GT(c.r, c.b + 60);
  }
  // Nothing of a sphere is drawn outside it: halfway between two spheres is sky.
  EXPECT_LT(Sum(picture.At(demo.PixelOf({1.1f, 0, 0}, 160, 120))), 150);
}

// The night cycle takes "_Exposure" and the main light to 0, or a little past it.
TEST_F(RendererTest, WithoutSkyExposureAndLightThePictureIsBlack) {
  // The second pair lies below zero and must look just like zero.
  for (const auto& [exposure, intensity] : {std::pair{0.0f, 0.0f}, std::pair{-0.1f, -0.05f}}) {
    SCOPED_TRACE(exposure);
    testing::DemoScene demo;
    demo.sky->SetFloat("_Exposure", exposure);
    demo.sun->intensity = intensity;
    EXPECT_LE(Draw(demo).Brightest(), 2);
  }
}

TEST_F(RendererTest, AtNightTheFlashlightLightsOnlyWhatIsAheadOfIt) {
  testing::DemoScene demo;
  demo.sky->SetFloat("_Exposure", 0.0f);
  demo.sun->intensity = 0.0f;
  GameObject& lamp = demo.scene.CreateObject("Flashlight");
  lamp.transform().localPosition = Vector3(0, 0, -6);  // looks along +Z at the middle sphere
  Light& flashlight = lamp.AddComponent<Light>(LightType::Spot);
  // The lamp is 6 units from the middle sphere, and the side spheres stand 2.2 to either side,
  // about 6.4 away. All are well within the range of 30, so it is the cone that must keep the side
  // ones dark.
  flashlight.spotAngle = 20.0f;
  flashlight.range = 30.0f;
  flashlight.intensity = 2.0f;

  const Picture picture = Draw(demo);
  EXPECT_GT(picture.At(demo.PixelOf(demo.spheres[1]->transform().position(), kWidth, kHeight)).r,
            100);
  EXPECT_LE(Sum(picture.At(demo.PixelOf(demo.spheres[0]->transform().position(), kWidth, kHeight))),
            6);
  EXPECT_LE(Sum(picture.At(demo.PixelOf(demo.spheres[2]->transform().position(), kWidth, kHeight))),
            6);

  lamp.SetActive(false);  // the flashlight switched off: dark again
  EXPECT_LE(Draw(demo).Brightest(), 2);
}

TEST_F(RendererTest, AtNightASurfacesOwnLampShowsOnlyItAndGlowsDimWithTheMainLight) {
  testing::DemoScene demo;
  demo.sky->SetFloat("_Exposure", 0.0f);
  demo.sun->intensity = 0.0f;
  // UniqueMaterial gives this sphere its own copy. Setting fillLight on the shared material would
  // light the other spheres too and break the last night check.
  Material& own = demo.spheres[1]->GetComponent<MeshRenderer>()->UniqueMaterial();
  own.fillLight = {90, 90, 90, 255};
  // A glow around the left sphere that follows the main light.
  GameObject& air = demo.scene.CreateObject("Air");
  air.transform().localPosition = demo.spheres[0]->transform().position();
  air.transform().localScale = Vector3(1.3f);
  auto glow = Material::Create("air", MaterialKind::Additive, {80, 160, 255, 200});
  glow->SetFloat("_DimWithLight", 1.0f);
  air.AddComponent<MeshRenderer>(demo.sphereMesh, glow);

  const auto at = [&](int i) {
    return demo.PixelOf(demo.spheres[static_cast<size_t>(i)]->transform().position(), kWidth, kHeight);
  };
  const Picture night = Draw(demo);
  EXPECT_GT(night.At(at(1)).r, 40) << "the lamp lights its own surface";
  EXPECT_LE(Sum(night.At(at(0))), 6) << "the glow is out with the light";
  EXPECT_LE(Sum(night.At(at(2))), 6) << "the lamp lights nothing else";

  demo.sun->intensity = 1.0f;
  // Compared with the night picture at the same pixel, in blue, the strongest channel of the
  // glow's colour.
  EXPECT_GT(Draw(demo).At(at(0)).b, night.At(at(0)).b + 40) << "by day the glow shows";
}

// The rim light outlines the surfaces that take it near its centre, and nothing else: not
// their faces, not what is out of its reach, not other materials, and nothing while black.
TEST_F(RendererTest, AtNightTheRimLightOutlinesOnlyTheSurfacesNearItsCentre) {
  constexpr int kW = 160, kH = 120;
  testing::DemoScene demo;
  demo.sky->SetFloat("_Exposure", 0.0f);
  demo.sun->intensity = 0.0f;
  demo.sphereMaterial->SetFloat("_RimLight", 1.0f);
  // A reference into the scene's settings, so the colour set for each case below reaches the next
  // Draw.
  RenderSettings::RimLight& rim = RenderSettings::Of(demo.scene).rimLight;
  // This point is 0.9 from the middle sphere's centre and about 2.4 from those of its neighbours,
  // hence the range of 1.6 between the two.
  rim.centre = Vector3(0, 0, -0.9f);  // just in front of the middle sphere
  rim.range = 1.6f;                    // short of the others
  // Searches a square of 33 by 33 pixels around the sphere's centre, since the outline's exact
  // place is not known. Columns are clamped to the picture but rows are not, so the sphere must
  // lie at least 16 rows from the top and bottom.
  const auto brightestAround = [&](const Picture& picture, int sphere) {
    const auto [cx, cy] = demo.PixelOf(demo.spheres[static_cast<size_t>(sphere)]->transform().position(), kW, kH);
    int most = 0;
    for (int y = cy - 16; y <= cy + 16; ++y)
      for (int x = std::max(cx - 16, 0); x <= std::min(cx + 16, kW - 1); ++x) most = std::max(most, Sum(picture.At(x, y)));
    return most;
  };
  const auto middle = demo.PixelOf(demo.spheres[1]->transform().position(), kW, kH);

  struct Case {
    const char* what;
    Color32 color;
    float materialShare;
    bool outlined;
  };
  for (const Case& c : {Case{"on", {255, 255, 255, 255}, 1.0f, true},
                        Case{"black: off", {0, 0, 0, 255}, 1.0f, false},
                        Case{"a material that takes none", {255, 255, 255, 255}, 0.0f, false}}) {
    SCOPED_TRACE(c.what);
    rim.color = c.color;
    // Replaces the share set before the loop. In the last case the light is white and in reach, so
    // only the material's 0 can keep it dark.
    demo.sphereMaterial->SetFloat("_RimLight", c.materialShare);
    const Picture picture = Draw(demo, kW, kH);
    if (c.outlined) {
      EXPECT_GT(brightestAround(picture, 1), 40) << "the near sphere's outline shows";
      EXPECT_LT(Sum(picture.At(middle)), 12) << "its face stays dark";
      EXPECT_LT(brightestAround(picture, 2), 12) << "out of reach: dark";
    } else {
      EXPECT_LE(picture.Brightest(), 2);
    }
  }
}

TEST_F(RendererTest, TransparentColourAlphaDecidesHowMuchShows) {
  struct Case {
    uint8_t alpha;
    int minRed, maxRed, minBlue, maxBlue;  // of the middle sphere seen through a white shell
  };
  testing::DemoScene plain;
  // The sphere without a shell, measured instead of written down, so the limits below follow any
  // change in the demo's lighting.
  const Color32 bare = Draw(plain).At(plain.PixelOf({0, 0, 0}, kWidth, kHeight));
  // Alpha 0 must leave the sphere as it was, within 2, and 255 must hide it behind white. At 128
  // blue has to rise by at least 40 yet stay at 220 or less, so both shell and sphere show. Blue
  // tells most because the sphere is orange.
  for (const Case& c : {Case{0, bare.r - 2, bare.r + 2, bare.b - 2, bare.b + 2},
                        Case{255, 250, 255, 250, 255}, Case{128, bare.r, 255, bare.b + 40, 220}}) {
    SCOPED_TRACE(static_cast<int>(c.alpha));
    testing::DemoScene demo;
    GameObject& shell = demo.scene.CreateObject("Shield");
    shell.transform().localPosition = Vector3(0, 0, 0);
    shell.transform().localScale = Vector3(2.0f);
    shell.AddComponent<MeshRenderer>(
        demo.sphereMesh,
        Material::Create("shield", MaterialKind::Transparent, {255, 255, 255, c.alpha}));
    const Color32 seen = Draw(demo).At(demo.PixelOf({0, 0, 0}, kWidth, kHeight));
    EXPECT_GE(seen.r, c.minRed);
    EXPECT_LE(seen.r, c.maxRed);
    EXPECT_GE(seen.b, c.minBlue);
    EXPECT_LE(seen.b, c.maxBlue);
  }
}

TEST_F(RendererTest, SharedMeshAndMaterialIsOneDrawCall) {
  struct Case {
    const char* name;
    int materials;
    int drawCalls;
  };
  for (const Case& c : {Case{"one material", 1, 1}, Case{"two materials", 2, 2}}) {
    SCOPED_TRACE(c.name);
    testing::DemoScene demo;
    // Sky and spheres are taken away so that the counts come from the rocks alone.
    RenderSettings::Of(demo.scene).skybox = nullptr;
    for (GameObject* sphere : demo.spheres) sphere->SetActive(false);
    auto other = Material::Create("other", MaterialKind::Lit, {90, 90, 250, 255});
    for (int i = 0; i < 200; ++i) {
      GameObject& rock = demo.scene.CreateObject("asteroid");
      // A grid of 20 columns and 10 rows; i / 20 is a whole-number division. Rock 37 is in column
      // 17 of row 1, at x = 2.8 and y = -1.6.
      rock.transform().localPosition =
          Vector3((i % 20) * 0.4f - 4.0f, (i / 20) * 0.4f - 2.0f, 10.0f);
      rock.transform().localScale = Vector3(0.3f);
      // The two materials alternate from rock to rock, so drawing in scene order would need 200
      // calls. Reaching 2 means grouping by material first.
      rock.AddComponent<MeshRenderer>(demo.sphereMesh,
                                      c.materials == 2 && i % 2 ? other : demo.sphereMaterial);
    }
    Renderer::Render(demo.scene, kWidth, kHeight);
    EXPECT_EQ(Renderer::stats().drawCalls, c.drawCalls);
    // The second case expects 200 again with no reset in between, so Render has to start its
    // counts afresh.
    EXPECT_EQ(Renderer::stats().objects, 200);
    EXPECT_EQ(Renderer::stats().triangles, 200 * demo.sphereMesh->triangleCount());
  }
  Renderer::ResetStats();
  EXPECT_EQ(Renderer::stats().drawCalls, 0);
}

TEST_F(RendererTest, PicturesKeepTheBackgroundsAlphaAndRefuseWhatTheyCannotDraw) {
  testing::DemoScene demo;
  // With a skybox the background colour's alpha could not be seen in the corner.
  RenderSettings::Of(demo.scene).skybox = nullptr;
  demo.camera->backgroundColor = {0, 0, 0, 0};  // a store picture over the panel
  const Picture picture = Draw(demo);
  EXPECT_EQ(picture.At(0, 0).a, 0);
  EXPECT_EQ(picture.At(demo.PixelOf({0, 0, 0}, kWidth, kHeight)).a, 255);

  GameObject& noCamera = demo.scene.CreateObject("not a camera");
  EXPECT_TRUE(Renderer::RenderToImage(demo.scene, noCamera, 8, 8).empty());
  EXPECT_TRUE(Renderer::RenderToImage(demo.scene, *demo.cameraObject, 0, 8).empty());
}

TEST_F(RendererTest, ScreenshotWritesThePictureAsPng) {
  testing::DemoScene demo;
  // Write is given no scene, so the window must hold a drawn picture first.
  Renderer::Render(demo.scene, window->drawableWidth(), window->drawableHeight());
  const std::string path =
      (std::filesystem::temp_directory_path() / "starlift-render-test.png").string();
  ASSERT_TRUE(Screenshot::Write(path, window->drawableWidth(), window->drawableHeight()));
  std::ifstream file(path, std::ios::binary);
  // Enough for the PNG signature (8 bytes), the first chunk's length and type (4 each), then width
  // and height (4 each).
  std::vector<unsigned char> head(24);
  file.read(reinterpret_cast<char*>(head.data()), 24);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  // PNG stores numbers with the highest byte first: 0, 0, 1, 64 is 256 + 64 = 320.
  const int width = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
  const int height = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
  EXPECT_EQ(width, window->drawableWidth());
  EXPECT_EQ(height, window->drawableHeight());
  std::remove(path.c_str());

  EXPECT_FALSE(Screenshot::Write("/nonexistent-folder/shot.png", 8, 8));
  EXPECT_FALSE(Screenshot::Write(path, 0, 8));
}

}  // namespace
}  // namespace sl
