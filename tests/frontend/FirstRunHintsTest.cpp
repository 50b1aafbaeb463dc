// The first run's hints over the game scene, and the joystick placed where the settings
// say when a run starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/GameScene.h"
#include "content/HintOverlayUi.h"
#include "content/PauseMenuUi.h"
#include "frontend/FirstRunHints.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "rocket/RocketFly.h"
#include "MenuFixture.h"
#include "shared/SceneIndex.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;

// Starts runs from the menu's start button and checks what then stands over the game scene: hints
// that hold time still until a tap, a key or a gamepad button, and controls placed by window shape
// and stored joystick settings. The preference "HintsShown" decides whether a run opens with the
// hints, so a test sets or deletes it before calling StartRun, as it does the joystick settings.
// The geometry helpers read rectangles in canvas units with y growing downwards, so max.y is a
// widget's bottom edge.
class FirstRunHintsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Comes after the base set-up, so nothing stored there under this key reaches a test.
    PlayerPrefs::DeleteKey("HintsShown");  // a fresh installation
  }
  // Loads the menu afresh, so it also works from inside a run. A failed ASSERT ends only this
  // helper, not the calling test.
  void StartRun() {
    OpenMenu();
    Click(MenuScene::kStartButton);
    // The tap first shows the loading panel and the scene changes a frame later; the second pair
    // of frames lets the game scene get going.
    Frames(2);
    ASSERT_EQ(sl::SceneManager::activeBuildIndex(), SceneIndex::kGame);
    Frames(2);
  }
  // A missing overlay counts as not shown, while RectOf throws on a missing path.
  static bool HintsShown() { return Shown(HintOverlayUi::kOverlay); }
  static float RocketHeight() { return scene().FindWithTag("Rocket")->transform().position().y; }
  static sl::UiRect RectOf(const std::string& path) { return sl::RectTransform::FrameOf(&At(path)).CanvasRect(); }
  // Strict comparisons let neighbours share an edge: spans 0..10 and 10..20 do not overlap, since
  // 10 < 10 is false.
  static bool Overlap(const sl::UiRect& a, const sl::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  // Two opposite corners are enough because the rectangles are parallel to the axes.
  static bool Inside(const sl::UiRect& inner, const sl::UiRect& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.max);
  }
};

TEST_F(FirstRunHintsTest, TheFirstRunWaitsUnderTheHintsUntilATapAndLaterRunsDoNot) {
  StartRun();
  ASSERT_TRUE(HintsShown());
  EXPECT_EQ(sl::Time::timeScale, 0.0f);
  // Taken while time stands still, this height serves both checks: equal under the hints, exceeded
  // once the run goes on.
  const float before = RocketHeight();
  Frames(30);
  EXPECT_EQ(RocketHeight(), before) << "the run is held";

  // Each hint frames what it explains.
  EXPECT_TRUE(Inside(RectOf("Canvas/Joystick"), RectOf("HintCanvas/HintOverlay/JoystickFrame")));
  EXPECT_TRUE(Inside(RectOf("Canvas/FuelGauge"), RectOf("HintCanvas/HintOverlay/FuelFrame")));
  // One name gives both paths: "ShieldPanel" is looked up on the HUD and "ShieldPanelFrame" on the
  // overlay.
  for (const char* panel : {"ShieldPanel", "FreezePanel", "HyperJumpPanel", "FlashlightPanel"})
    EXPECT_TRUE(Inside(RectOf(std::string("Canvas/") + panel),
                       RectOf(std::string("HintCanvas/HintOverlay/") + panel + "Frame")))
        << panel;

  Click(HintOverlayUi::kOverlay);
  Frames(1);
  EXPECT_FALSE(HintsShown());
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("HintsShown"), 1);
  Frames(30);
  EXPECT_GT(RocketHeight(), before) << "the run goes on";

  // The tap above stored the flag, so this second start in the same preference store skips the
  // hints.
  StartRun();
  EXPECT_FALSE(HintsShown());
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
}

TEST_F(FirstRunHintsTest, TheHintsSayEverythingOnceAndCoverNothing) {
  // Two portrait sizes of the same 9:16 shape, which differ only in scale, and one landscape size.
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {1280, 720}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    sl::Screen::Set(width, height);
    // The tap that ends each pass stores the flag again, so without this only the first size would
    // show hints.
    PlayerPrefs::DeleteKey("HintsShown");
    StartRun();
    ASSERT_TRUE(HintsShown());
    // The stick with the bar above it, and the gauge with the level's bar, in one frame each.
    EXPECT_TRUE(Inside(RectOf("Canvas/HudSlider"), RectOf("HintCanvas/HintOverlay/JoystickFrame")));
    EXPECT_TRUE(Inside(RectOf("Canvas/LevelProgress"), RectOf("HintCanvas/HintOverlay/FuelFrame")));
    EXPECT_TRUE(Inside(RectOf("Canvas/LevelCaption"), RectOf("HintCanvas/HintOverlay/FuelFrame")));
    EXPECT_TRUE(Inside(RectOf("Canvas/BoostPanel"), RectOf("HintCanvas/HintOverlay/BoostPanelFrame")));
    // Every text of the overlay stays on the window and clear of the others and of the HUD.
    const char* texts[] = {"Title", "TapToStart", "Scoring", "RunEnd", "JoystickCallout", "FuelCallout",
                           "PowerUpsCallout"};
    // Unapply turns window pixels into canvas units; the window's two opposite corners give the
    // part of the canvas that is visible at this shape.
    const sl::UiSpace mapping = sl::Canvas::ScreenMapping(width, height);
    const sl::UiRect canvas{mapping.Unapply(sl::Vector2(0.0f)),
                            mapping.Unapply(sl::Vector2(static_cast<float>(width), static_cast<float>(height)))};
    std::vector<sl::UiRect> hud;
    for (const char* widget : {"Joystick", "HudSlider", "FuelGauge", "LevelProgress", "LevelCaption", "ShieldPanel",
                               "FreezePanel", "HyperJumpPanel", "FlashlightPanel", "BoostPanel", "ScoreLabel",
                               "SpeedLabel"})
      hud.push_back(RectOf(std::string("Canvas/") + widget));
    // Holds the texts already checked, so each pair is compared once: the third text meets the
    // first two, and no text meets itself.
    std::vector<sl::UiRect> placed;
    for (const char* text : texts) {
      SCOPED_TRACE(text);
      const sl::UiRect r = RectOf(std::string("HintCanvas/HintOverlay/") + text);
      EXPECT_TRUE(Inside(r, canvas));
      for (const sl::UiRect& other : placed) EXPECT_FALSE(Overlap(r, other));
      for (const sl::UiRect& widget : hud) EXPECT_FALSE(Overlap(r, widget));
      placed.push_back(r);
    }
    EXPECT_EQ(CaptionOf("HintCanvas/HintOverlay/Scoring").text, "Fly past planets to score");
    // The overlay has to go before the hit tests below, as it takes taps itself.
    Click(HintOverlayUi::kOverlay);
    Frames(1);

    // The thumbs' widgets sit in the window's bottom corners and the pause button in its
    // top right one, whatever the window's shape; a tap there, in window pixels, reaches them.
    constexpr float kEdge = 48.0f;
    const sl::UiRect stick = RectOf("Canvas/Joystick");
    EXPECT_NEAR(stick.min.x, canvas.min.x + kEdge, 1.0f);
    EXPECT_NEAR(stick.max.y, canvas.max.y - kEdge, 1.0f);
    // Starts at the left edge so that the first panel replaces it. The rightmost panel is what
    // must reach the margin; the others may sit further in.
    float panelsRight = canvas.min.x;
    for (const char* panel : {"ShieldPanel", "FreezePanel", "HyperJumpPanel", "FlashlightPanel", "BoostPanel"}) {
      const sl::UiRect r = RectOf(std::string("Canvas/") + panel);
      EXPECT_GT(r.min.x, canvas.center().x) << panel << " under the right thumb";
      panelsRight = std::max(panelsRight, r.max.x);
    }
    EXPECT_NEAR(panelsRight, canvas.max.x - kEdge, 1.0f);
    EXPECT_NEAR(RectOf(PauseMenuUi::kPauseButton).max.x, canvas.max.x - kEdge, 1.0f);
    // A finger 40 units inside each corner's edge, in window pixels.
    auto hitAt = [&, width = width, height = height](float fromLeft, float fromTop) {  // clang 14 cannot capture a structured binding
      // 48 + 40 = 88 canvas units, turned into pixels; at a scale of 0.5 that is 44 pixels from
      // the edge.
      const float in = (kEdge + 40.0f) * mapping.scale.x;
      // The arguments only choose a side: 0 measures from the left or top, 1 from the right or
      // bottom. In a 540 pixel wide window with an inset of 44, the right side gives x = 496.
      const sl::Vector2 pixel(fromLeft < 0.5f ? in : static_cast<float>(width) - in,
                              fromTop < 0.5f ? in : static_cast<float>(height) - in);
      const sl::GameObject* hit = sl::UiEventSystem::Raycast(scene(), sl::Canvas::ScreenToCanvas(pixel, width, height));
      return hit != nullptr ? hit->path() : std::string("nothing");
    };
    // rfind from position 0 tests for a prefix, so hitting a child such as the knob counts as
    // hitting the joystick.
    EXPECT_EQ(hitAt(0.0f, 1.0f).rfind("Canvas/Joystick", 0), 0u) << hitAt(0.0f, 1.0f);
    EXPECT_EQ(hitAt(1.0f, 1.0f).rfind("Canvas/ShieldPanel", 0), 0u) << hitAt(1.0f, 1.0f);
    EXPECT_EQ(hitAt(1.0f, 0.0f).rfind(PauseMenuUi::kPauseButton, 0), 0u) << hitAt(1.0f, 0.0f);
  }
}

TEST_F(FirstRunHintsTest, KeysAndTheGamepadLetTheRunGoWithoutPausingIt) {
  struct Case {
    const char* what;
    sl::InputEvent::Type type;
    sl::InputKey key;
  };
  // The gamepad rows carry Escape only to fill the field; it is also Feed's default key.
  const Case cases[] = {{"Escape", sl::InputEvent::Type::KeyDown, sl::InputKey::Escape},
                        {"Enter", sl::InputEvent::Type::KeyDown, sl::InputKey::Enter},
                        {"gamepad A", sl::InputEvent::Type::GamepadSubmit, sl::InputKey::Escape},
                        {"gamepad B", sl::InputEvent::Type::GamepadBack, sl::InputKey::Escape},
                        {"gamepad start", sl::InputEvent::Type::GamepadPause, sl::InputKey::Escape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteKey("HintsShown");
    StartRun();
    ASSERT_TRUE(HintsShown());
    Feed(c.type, c.key);
    // Lets the key go so it is not still held in the next case, and runs one more frame in which a
    // late pause would show.
    Feed(sl::InputEvent::Type::KeyUp, c.key);
    EXPECT_FALSE(HintsShown());
    EXPECT_FALSE(Shown("PauseCanvas/PausePanel")) << "the key that lets the run go does not pause it";
    EXPECT_EQ(sl::Time::timeScale, 1.0f);
  }
}

TEST_F(FirstRunHintsTest, TheSettingsBringTheHintsBack) {
  // Marks the hints as seen, so only the button in the settings can make them appear.
  PlayerPrefs::SetInt("HintsShown", 1);
  OpenMenu();
  Click(MenuScene::kSettingsButton);
  Frames(1);
  Click("MenuCanvas/SettingsPanel/HintsButton");
  // StartRun loads the menu again, so the request has to survive in the preferences, not in the
  // open panel.
  StartRun();
  EXPECT_TRUE(HintsShown());
}

TEST_F(FirstRunHintsTest, TheJoystickTakesTheSideAndSizeOfTheSettingsAndThePanelsTheOtherSide) {
  PlayerPrefs::SetInt("HintsShown", 1);
  struct Case {
    const char* side;
    int size;
  };
  // The sides alternate, so each run has to undo the placement of the one before.
  for (const Case& c : {Case{"Left", 100}, Case{"Right", 150}, Case{"Left", 50}, Case{"Right", 100}}) {
    SCOPED_TRACE(std::string(c.side) + " " + std::to_string(c.size));
    PlayerPrefs::SetString("JoystickSide", c.side);
    PlayerPrefs::SetInt("JoystickSize", c.size);
    StartRun();
    const bool right = std::string(c.side) == "Right";
    const sl::UiRect stick = RectOf("Canvas/Joystick");
    // The full-size stick is 360 units wide: 150 percent gives 540 and 50 percent gives 180.
    EXPECT_NEAR(stick.size().x, 360.0f * static_cast<float>(c.size) / 100.0f, 0.5f);
    EXPECT_NEAR(stick.max.y, 1920.0f - 48.0f, 0.5f) << "at the bottom";
    // Measures the gap on the stick's own side of the 1080 unit canvas. At 150 percent on the
    // right the stick spans 492..1032, leaving 48.
    EXPECT_NEAR(right ? 1080.0f - stick.max.x : stick.min.x, 48.0f, 0.5f);
    // The knob travels within the stick, whatever its size.
    const auto& joystick = *At("Canvas/Joystick").GetComponent<sl::Joystick>();
    // The knob's centre may move until its rim meets the stick's: a 360 unit stick with a 160 unit
    // knob would give a radius of 100.
    EXPECT_NEAR(joystick.radius(), (stick.size().x - RectOf("Canvas/Joystick/Knob").size().x) * 0.5f, 0.5f);
    // The power-up buttons keep to the other edge, clear of the stick.
    const sl::UiRect shield = RectOf("Canvas/ShieldPanel");
    EXPECT_NEAR(right ? shield.min.x : 1080.0f - shield.max.x, 48.0f, 0.5f);
    for (const char* panel : {"ShieldPanel", "FreezePanel", "HyperJumpPanel", "FlashlightPanel", "BoostPanel"}) {
      const sl::UiRect r = RectOf(std::string("Canvas/") + panel);
      // Clear means wholly left or wholly right of the stick; being above it is not enough.
      EXPECT_TRUE(r.max.x < stick.min.x || r.min.x > stick.max.x) << panel;
    }
    // The slider above the stick stays above it, on its side.
    const sl::UiRect slider = RectOf("Canvas/HudSlider");
    EXPECT_LT(slider.max.y, stick.min.y);
    // 540 is the middle of the canvas, so the slider must change sides together with the stick.
    EXPECT_EQ(slider.center().x > 540.0f, right);
  }
}

}  // namespace
}  // namespace starlift::test
