// What the player sees of the run beyond its rules: the level banner, the crash, the pop of
// a pick-up, the rocket's own lamp at night, and nothing filling the picture near the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/CrashBurst.h"
#include "content/LowFuelWarning.h"
#include "content/RocketBank.h"
#include "content/RocketModels.h"
#include "content/GameScene.h"
#include "content/LevelProgress.h"
#include "content/MenuScene.h"
#include "content/PickUpPop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Haptics.h"
#include "platform/input/UiAutomation.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "hud/ShieldPanel.h"
#include "rocket/CameraMoving.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketFly.h"
#include "runsetup/GameController.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

// Drives the real menu and game scenes and reads the live objects back. The static helpers look
// their object up anew on each call, so they still work after Restart, while a reference a test
// took before it belongs to the old run.
class RunFeedbackTest : public ContentFixture {
 protected:
  /// A run as the menu starts it, a few steps in.
  void StartRun() {
    // The menu is loaded and given a frame before the game scene, so the run starts from the state
    // the menu leaves behind.
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    Frames(1);
    sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
    Frames(1);
    // The level is still kNoLevel before the first step. These steps bring it to 0, where the
    // tests that raise the score expect to begin.
    Steps(3);
    // Out of harm's way: the tests end the run themselves.
    Rocket().SetAllCollidersStatus(false);
  }
  /// A fresh engine and data folder for the next case.
  void Restart() {
    // gtest itself calls SetUp before the test body and TearDown after it, so closing and
    // reopening in this order keeps the pairs balanced. The new engine has no run loaded until
    // StartRun is called again.
    TearDown();
    SetUp();
  }
  // Dereferences without a check, so it needs the game scene loaded: call it after StartRun only.
  static RocketFly& Rocket() { return *scene().FindWithTag("Rocket")->GetComponent<RocketFly>(); }
  static sl::Text& Banner() { return *scene().FindObjectOfType<GameController>()->textLevelChange; }
  static bool BannerPlaying() { return Banner().GetComponent<sl::Animation>()->IsPlaying("LevelTextAnim"); }
  // Climbs from the object itself through its parents, so the rocket's root counts as well as its
  // parts.
  static bool OnRocket(const sl::GameObject& go) {
    for (const sl::GameObject* at = &go; at != nullptr; at = at->parent())
      if (at == &Rocket().gameObject()) return true;
    return false;
  }
  /// Renderers of `root`'s subtree that draw (enabled, on active objects).
  static size_t ShownRenderers(sl::GameObject& root) {
    // Without the `true` argument the search leaves out inactive objects, so `enabled` is all that
    // is left to test.
    size_t shown = 0;
    for (const sl::MeshRenderer* renderer : root.GetComponentsInChildren<sl::MeshRenderer>())
      if (renderer->enabled) ++shown;
    return shown;
  }
  static sl::GameObject& Camera() { return *scene().FindWithTag("MainCamera"); }
  /// How far the camera is from where following the rocket alone puts it.
  static float CameraShaken() {
    // CameraMoving's rule is the rocket's position plus a fixed offset. Whatever distance remains
    // is the shake, 0 when the camera simply follows.
    const sl::Vector3 rule = Rocket().transform().position() + Camera().GetComponent<CameraMoving>()->offset;
    return glm::length(Camera().transform().position() - rule);
  }
};

TEST_F(RunFeedbackTest, EachLevelFromTheSecondIsAnnouncedButGameOverKeepsTheBanner) {
  StartRun();
  EXPECT_EQ(Banner().text, "") << "the first level starts unannounced";
  // Banner levels count from 1 and the score table from 0, with no entry for the first level:
  // level 2 reads entry 0, level 6 reads entry 4. One step per turn is enough because a step can
  // raise the level by one.
  for (int level = 2; level <= 6; ++level) {
    Rocket().score = LevelRule::kLevelScores[level - 2];
    Steps(1);
    EXPECT_EQ(Banner().text, "Level " + std::to_string(level));
    EXPECT_TRUE(BannerPlaying());
  }

  Restart();
  StartRun();
  Rocket().GameOver();
  Rocket().score = 7;  // points scored during the game-over seconds still raise the level
  Steps(1);
  // Shows that the level really rose (1 is the second level, counting from 0), so the unchanged
  // banner below is not just the result of nothing happening.
  EXPECT_EQ(Rocket().currentLevel, 1);
  EXPECT_EQ(Banner().text, "Game Over");
}

TEST_F(RunFeedbackTest, ACrashBurstsFlashesAndShakesButADryRocketEndsQuietly) {
  StartRun();
  auto& burst = *Rocket().GetComponent<CrashBurst>();
  // Ending the run with fuel still in the tank is what makes this a crash; the second half of the
  // test ends it with a dry tank instead.
  Rocket().GameOver();
  Frames(2);
  ASSERT_TRUE(burst.playing());
  sl::GameObject* shown = Rocket().gameObject().Find("CrashBurst");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeInHierarchy());
  // The shards plus one more renderer for the flash.
  EXPECT_EQ(shown->GetComponentsInChildren<sl::MeshRenderer>().size(), CrashBurst::kPieces + 1u);
  EXPECT_GT(shown->GetComponent<sl::Light>()->intensity, 0.0f) << "the flash lights what was hit";
  EXPECT_GT(CameraShaken(), 0.05f);
  // Counted over the whole rocket, yet equal to the burst's own number, so hull and flame must
  // both have stopped drawing.
  EXPECT_EQ(ShownRenderers(Rocket().gameObject()), CrashBurst::kPieces + 1u) << "the model gave way to the burst";
  Frames(90);  // a second and a half: the burst and the shake are over, the wreck drifts on
  EXPECT_FALSE(burst.playing());
  EXPECT_TRUE(burst.wrecked());
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(ShownRenderers(Rocket().gameObject()), size_t{CrashBurst::kPieces}) << "the shards, the flash is out";
  // The local position is measured from the burst, so the wreck's own drift adds nothing to the
  // distance the shard has flown.
  EXPECT_GT(glm::length(shown->children()[1]->transform().localPosition), CrashBurst::kReach * 0.5f);
  EXPECT_NE(shown->children()[1]->transform().localScale, sl::Vector3(0.0f)) << "a shard stays in the wreck";
  EXPECT_LT(CameraShaken(), 1e-3f);

  Restart();
  StartRun();
  Rocket().fuel = 0.0f;
  Rocket().speed = 0.1f;  // stalls on the next step
  Steps(2);
  ASSERT_TRUE(Rocket().isGameOver);
  // Looked up again because `burst` above belongs to the run that Restart tore down.
  EXPECT_FALSE(Rocket().GetComponent<CrashBurst>()->wrecked());
  EXPECT_GE(ShownRenderers(Rocket().gameObject()), 2u) << "a stalled rocket stays whole: hull and flame";
  EXPECT_LT(CameraShaken(), 1e-3f);
}

TEST_F(RunFeedbackTest, ALowTankPulsesTheGaugeAndBeepsOncePerDip) {
  struct Step {
    const char* what;
    float fuel;
    const char* sound;  // "On" or "Off"
    bool warned;
    bool beeps;
  };
  // The rows run in order on one rocket and each builds on the last: a beep is due only when the
  // tank goes from not low to low. The limit is strict, so 0.25 gives no warning. The last row is
  // a new dip that would beep but for the setting.
  const Step steps[] = {
      {"a full tank", 0.9f, "On", false, false},
      {"exactly a quarter", 0.25f, "On", false, false},
      {"below a quarter", 0.2f, "On", true, true},
      {"still low", 0.1f, "On", true, false},
      {"refuelled", 0.6f, "On", false, false},
      {"low again", 0.2f, "On", true, true},
      {"refuelled again", 0.6f, "On", false, false},
      {"low with the sound off", 0.2f, "Off", true, false},
  };
  StartRun();
  auto& warning = *scene().FindObjectOfType<LowFuelWarning>();
  sl::GameObject& label = *scene().Find("Canvas/FuelGauge/LowFuelLabel");
  // Throws away the sounds played while the run started, so the first row counts its own only.
  sl::AudioSystem::TakePlayedNames();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    sl::PlayerPrefs::SetString("Sound", step.sound);
    Rocket().fuel = step.fuel;
    // Stops the rocket burning fuel during the 20 frames; otherwise the row at exactly 0.25 would
    // slip below the limit and warn.
    Rocket().fuelConsumptionSpeed = 0.0f;
    Frames(20);
    EXPECT_EQ(warning.warning(), step.warned);
    EXPECT_EQ(label.activeInHierarchy(), step.warned);
    const std::vector<std::string> played = sl::AudioSystem::TakePlayedNames();
    EXPECT_EQ(std::count(played.begin(), played.end(), "lowfuel"), step.beeps ? 1 : 0);
  }
  // The last row left the fuel at 0.2, so the warning is still on and the pulse can be sampled.
  const sl::Image& pulse = *scene().Find("Canvas/FuelGauge/LowFuelPulse")->GetComponent<sl::Image>();
  // Each starts at the opposite end of the range, so the first sample replaces both.
  uint8_t faintest = 255, brightest = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    faintest = std::min(faintest, pulse.color.a);
    brightest = std::max(brightest, pulse.color.a);
  }
  EXPECT_LT(faintest, 20);
  EXPECT_GT(brightest, 80) << "the gauge pulses";
  // The tank is still low here, so only the end of the run can hide the label.
  Rocket().GameOver();
  Frames(2);
  EXPECT_FALSE(label.activeInHierarchy()) << "a run that is over needs no warning";
}

TEST_F(RunFeedbackTest, TheModelLeansWithTheStickWhileTheFlameAndTheBodyKeepTheirRules) {
  StartRun();
  sl::GameObject& rocket = Rocket().gameObject();
  sl::GameObject& model = *rocket.Find("Model");
  sl::GameObject& flame = *model.Find("Flame");
  // How far the model's up axis leans from the world's, degrees.
  auto lean = [&] {
    // The model has a rest rotation of its own, applied before the lean. Multiplying by its
    // inverse on the right cancels it: lean * rest * inverse(rest) = lean. The y of the turned up
    // axis is then the cosine of the lean.
    const sl::Vector3 up = model.transform().rotation() * glm::inverse(sl::Euler(RocketModels::Design("Base").modelEuler)) *
                           sl::Vector3(0.0f, 1.0f, 0.0f);
    // Rounding can push y just past 1, where acos gives NaN; the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
  };
  ASSERT_NEAR(lean(), 0.0f, 0.01f);
  struct Hold {
    const char* what;
    float h, v;
    float degrees;
  };
  // The tilt grows in proportion to the stick, so half a push gives half of kMaxTilt. The rest row
  // comes last to show the model returning from a lean.
  const Hold holds[] = {{"full right", 1.0f, 0.0f, RocketBank::kMaxTilt},
                        {"half up", 0.0f, 0.5f, RocketBank::kMaxTilt * 0.5f},
                        {"at rest", 0.0f, 0.0f, 0.0f}};
  for (const Hold& hold : holds) {
    SCOPED_TRACE(hold.what);
    sl::UiAutomation::SetJoystick(hold.h, hold.v);
    float flameOff = 0.0f;  // the farthest the flame strayed from the flight model's lean
    // A second gives the lean time to settle before it is measured, while the flame is compared on
    // every frame, so straying during the turn is caught too.
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      // A quaternion and its negative are the same rotation, so the smaller of the difference and
      // the sum is taken. If b were -a, the difference would have length 2 but the sum 0.
      const sl::Quaternion a = flame.transform().rotation(), b = Rocket().soploRotation;
      flameOff = std::max(flameOff, std::min(glm::length(sl::Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w)),
                                             glm::length(sl::Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w))));
    }
    EXPECT_NEAR(lean(), hold.degrees, 0.5f);
    EXPECT_EQ(rocket.transform().rotation(), sl::kIdentity) << "the body and its colliders do not turn";
    EXPECT_LT(flameOff, 1e-4f) << "the flame keeps the flight model's lean";
  }
  // Full right leans the nose toward +X, where the stick sends the rocket.
  sl::UiAutomation::SetJoystick(1.0f, 0.0f);
  Frames(60);
  const sl::Vector3 nose = model.transform().rotation() *
                           glm::inverse(sl::Euler(RocketModels::Design("Base").modelEuler)) * sl::Vector3(0.0f, 1.0f, 0.0f);
  // lean() gives the size of the tilt but not its side. An x above 0.3 means more than about 17
  // degrees toward +X.
  EXPECT_GT(nose.x, 0.3f);
  // A stalled rocket stays whole: the model settles back while its flame keeps its last
  // rotation, as the flame's own rule says.
  Rocket().fuel = 0.0f;
  Rocket().speed = 0.1f;
  Steps(2);
  ASSERT_TRUE(Rocket().isGameOver);
  const sl::Quaternion last = flame.transform().rotation();
  // The model starts this second at full right lean. The flame is its child, so keeping its world
  // rotation means working against the parent's turn.
  Frames(60);
  EXPECT_NEAR(lean(), 0.0f, 0.5f);
  const sl::Quaternion now = flame.transform().rotation();
  EXPECT_LT(glm::length(sl::Vector4(now.x - last.x, now.y - last.y, now.z - last.z, now.w - last.w)), 1e-4f);
  sl::UiAutomation::ReleaseJoystick();
}

TEST_F(RunFeedbackTest, TheBarAboveTheStickShowsWhereTheRocketIsAcrossTheCorridor) {
  StartRun();
  const auto& bar = *scene().Find("Canvas/HudSlider")->GetComponent<sl::Slider>();
  const float tunnel = static_cast<float>(Rocket().gameTunel);
  // The bar maps -tunnel..tunnel onto 0..1 as (x + tunnel) / (2 * tunnel): at minus half a tunnel
  // that is 0.5 / 2 = 0.25.
  const std::pair<float, float> cases[] = {{-tunnel, 0.0f}, {-tunnel * 0.5f, 0.25f}, {0.0f, 0.5f}, {tunnel, 1.0f}};
  for (const auto& [x, shown] : cases) {
    SCOPED_TRACE(x);
    sl::Vector3 at = Rocket().transform().position();
    at.x = x;
    Rocket().transform().SetPosition(at);
    Frames(1);
    EXPECT_NEAR(bar.normalizedValue(), shown, 0.01f);
  }
}

TEST_F(RunFeedbackTest, TheRunBuzzesOnAPickUpAPowerUpARefusedTapAndTheCrashUnlessSwitchedOff) {
  struct Case {
    const char* setting;  // "" leaves the key absent
    bool buzzes;
  };
  // With the key absent the run must buzz just as with "On"; only "Off" silences it.
  for (const Case& c : {Case{"", true}, Case{"On", true}, Case{"Off", false}}) {
    SCOPED_TRACE(std::string("Vibration ") + c.setting);
    Restart();
    // Must come after Restart, which brings a fresh data folder and would lose the setting. That
    // same folder is what makes the key truly absent in the first case.
    if (*c.setting != '\0') sl::PlayerPrefs::SetString("Vibration", c.setting);
    StartRun();
    auto& shield = *scene().FindObjectOfType<ShieldPanel>();
    struct Moment {
      const char* what;
      std::function<void()> act;
    };
    // The order matters: the refused tap dims the panel, the next moment waits for the dim to pass
    // before firing, and the crash comes last because it ends the run.
    const Moment moments[] = {
        {"fuel taken", [] { Rocket().StartRoutine(Rocket().AddFuel(0.1f)); }},
        {"an empty panel tapped",
         [&] {
           shield.fillArea = 0.0f;
           shield.onButtonClick();
           EXPECT_TRUE(shield.refusal.dimmed());
         }},
        {"a shield fired",
         [&] {
           Frames(30);
           EXPECT_FALSE(shield.refusal.dimmed()) << "the dim passes";
           shield.fillArea = 1.0f;
           shield.onButtonClick();
         }},
        {"the crash", [] { Rocket().GameOver(); }},
    };
    for (const Moment& m : moments) {
      SCOPED_TRACE(m.what);
      // The pulse counter keeps running, so each moment is judged by its increase: exactly one
      // pulse, not merely some.
      const int64_t before = sl::Haptics::pulses();
      m.act();
      Frames(1);
      EXPECT_EQ(sl::Haptics::pulses() - before, c.buzzes ? 1 : 0);
    }
  }
}

TEST_F(RunFeedbackTest, TakingFuelOrABatteryPopsAtTheRocket) {
  StartRun();
  auto& pop = *Rocket().GetComponent<PickUpPop>();
  EXPECT_FALSE(pop.playing());
  for (bool battery : {false, true}) {
    SCOPED_TRACE(battery ? "battery" : "fuel");
    Rocket().StartRoutine(battery ? Rocket().AddFlashlight(0.5f) : Rocket().AddFuel(0.1f));
    // No frame has passed since StartRoutine, so the pop has to begin in the part of the routine
    // that runs at once.
    EXPECT_TRUE(pop.playing());
    Frames(30);  // half a second: gone again
    EXPECT_FALSE(pop.playing());
  }
}

TEST_F(RunFeedbackTest, AtNightTheRocketsOwnLampLightsItsHullAndNothingElse) {
  StartRun();
  sl::Light& sun = *scene().FindObjectOfType<GameController>()->light->GetComponent<sl::Light>();
  // Reads the material of the rocket's first child, which is the model. Black in fillLight means
  // the lamp is out.
  auto hullLamp = [] {
    const auto* model = Rocket().transform().GetChild(0).gameObject().GetComponent<sl::MeshRenderer>();
    return model->material->fillLight;
  };
  EXPECT_EQ(hullLamp(), (sl::Color32{0, 0, 0, 255})) << "by day, no lamp";
  sun.intensity = 0.0f;  // night
  Frames(1);
  const sl::Color32 lamp = hullLamp();
  EXPECT_GT(lamp.r + lamp.g + lamp.b, 60);
  // Goes through the whole scene, so a lamp colour set on a material shared with something off the
  // rocket would show up here.
  for (sl::Component* component : scene().components()) {
    auto* renderer = dynamic_cast<sl::MeshRenderer*>(component);
    if (renderer == nullptr || !renderer->material || OnRocket(renderer->gameObject())) continue;
    EXPECT_EQ(renderer->material->fillLight, (sl::Color32{0, 0, 0, 255})) << renderer->gameObject().path();
  }
  sun.intensity = 1.0f;  // dawn
  Frames(1);
  EXPECT_EQ(hullLamp(), (sl::Color32{0, 0, 0, 255}));
}

TEST_F(RunFeedbackTest, OnLevelSixsNightsHazardsNearTheRocketAreOutlined) {
  StartRun();
  // A reference to the scene's live settings, so strength() sees each frame's new value without
  // another lookup.
  const sl::RenderSettings::RimLight& rim = sl::RenderSettings::Of(scene()).rimLight;
  const auto strength = [&rim] { return rim.color.r + rim.color.g + rim.color.b; };
  sl::Light& sun = *scene().FindObjectOfType<GameController>()->light->GetComponent<sl::Light>();
  for (const char* hazard : {"Prefabs/planet1", "Prefabs/asteroid"})
    EXPECT_GT(sl::Resources::Load(hazard)->GetComponent<sl::MeshRenderer>()->material->GetFloat("_RimLight"), 0.0f)
        << hazard;

  // Darkness alone must not light the outline; the level has to have nights as well.
  sun.intensity = 0.0f;  // put out by hand on level one, which has no nights
  Frames(1);
  EXPECT_EQ(strength(), 0);
  sun.intensity = 1.0f;

  // Entry 4 is the score for level six. The score jumps there at once but the level climbs from 0
  // to 5 one step at a time, hence five steps.
  Rocket().score = LevelRule::kLevelScores[4];
  Steps(5);  // a level a step, up to level six; its first night falls at once
  ASSERT_EQ(Rocket().currentLevel, 5);
  // Two and a half seconds for the game's own night to bring the sun down to 0.
  Frames(150);
  ASSERT_LE(sun.intensity, 0.0f) << "night";
  EXPECT_GT(strength(), 150);
  EXPECT_EQ(rim.centre, Rocket().transform().position()) << "it goes with the rocket";
  // The level is still six, so the light alone puts the outline out.
  sun.intensity = 1.0f;  // daylight
  Frames(1);
  EXPECT_EQ(strength(), 0);
}

TEST_F(RunFeedbackTest, WhatPassesTheCameraFadesButTheRocketNever) {
  StartRun();
  const auto& camera = *Camera().GetComponent<sl::Camera>();
  EXPECT_GT(camera.nearFadeEnd, camera.nearFadeStart);
  // The fade lies wholly beyond the near plane, so it acts before the plane starts cutting things.
  EXPECT_GT(camera.nearFadeStart, camera.nearClipPlane);
  // `true` takes in inactive parts too, such as the shield, which is hidden until used.
  for (sl::MeshRenderer* part : Rocket().gameObject().GetComponentsInChildren<sl::MeshRenderer>(true))
    EXPECT_FALSE(part->fadesNearCamera) << part->gameObject().path();
}

TEST_F(RunFeedbackTest, TheBarUnderTheGaugeShowsTheWayToTheNextLevel) {
  struct Case {
    int score, level;
    float fill;
    const char* caption;
  };
  // Levels count from 0 here and captions from 1, with kNoLevel shown as level 1. The fill is the
  // share of the current level's own span, not of the total score, and the last level stays full
  // at 45 and 200 alike.
  const Case cases[] = {
      {0, LevelRule::kNoLevel, 0.0f, "Level 1"},  // before the first step
      {0, 0, 0.0f, "Level 1"},       {7, 0, 1.0f, "Level 1"},  // the step that levels up
      {11, 1, 0.5f, "Level 2"},      {30, 3, 0.5f, "Level 4"},
      {44, 4, 0.9f, "Level 5"},      {45, 5, 1.0f, "Level 6"},  {200, 5, 1.0f, "Level 6"},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LevelProgress::Fill(c.score, c.level), c.fill) << c.score << " at " << c.level;
    EXPECT_EQ(LevelProgress::Caption(c.level), c.caption);
  }

  StartRun();
  auto& progress = *scene().FindObjectOfType<LevelProgress>();
  // The first step lifts the level from 0 to 1, since 11 is past the 7 points that takes; the
  // frame then draws the table's row for 11 at level 1, half full.
  Rocket().score = 11;
  Steps(2);
  Frames(1);
  EXPECT_FLOAT_EQ(progress.bar->fillAmount, 0.5f);
  EXPECT_EQ(progress.caption->text, "Level 2");
}

}  // namespace
}  // namespace starlift::test
