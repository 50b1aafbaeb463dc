// What the player sees of the run beyond its rules: the level banner, the crash, the pop of
// a pick-up, the rocket's own lamp at night, and nothing filling the picture near the camera.
#include <gtest/gtest.h>

#include "content/CrashBurst.h"
#include "content/GameScene.h"
#include "content/LevelProgress.h"
#include "content/MenuScene.h"
#include "content/PickUpPop.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "rocket/CameraMoving.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketFly.h"
#include "runsetup/GameController.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

class RunFeedbackTest : public ContentFixture {
 protected:
  /// A run as the menu starts it, a few steps in.
  void StartRun() {
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    Frames(1);
    sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
    Frames(1);
    Steps(3);
    // Out of harm's way: the tests end the run themselves.
    Rocket().SetAllCollidersStatus(false);
  }
  /// A fresh engine and data folder for the next case.
  void Restart() {
    TearDown();
    SetUp();
  }
  static RocketFly& Rocket() { return *scene().FindWithTag("Rocket")->GetComponent<RocketFly>(); }
  static sl::Text& Banner() { return *scene().FindObjectOfType<GameController>()->textLevelChange; }
  static bool BannerPlaying() { return Banner().GetComponent<sl::Animation>()->IsPlaying("LevelTextAnim"); }
  static bool OnRocket(const sl::GameObject& go) {
    for (const sl::GameObject* at = &go; at != nullptr; at = at->parent())
      if (at == &Rocket().gameObject()) return true;
    return false;
  }
  /// Renderers of `root`'s subtree that draw (enabled, on active objects).
  static size_t ShownRenderers(sl::GameObject& root) {
    size_t shown = 0;
    for (const sl::MeshRenderer* renderer : root.GetComponentsInChildren<sl::MeshRenderer>())
      if (renderer->enabled) ++shown;
    return shown;
  }
  static sl::GameObject& Camera() { return *scene().FindWithTag("MainCamera"); }
  /// How far the camera is from where following the rocket alone puts it.
  static float CameraShaken() {
    const sl::Vector3 rule = Rocket().transform().position() + Camera().GetComponent<CameraMoving>()->offset;
    return glm::length(Camera().transform().position() - rule);
  }
};

TEST_F(RunFeedbackTest, EachLevelFromTheSecondIsAnnouncedButGameOverKeepsTheBanner) {
  StartRun();
  EXPECT_EQ(Banner().text, "") << "the first level starts unannounced";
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
  EXPECT_EQ(Rocket().currentLevel, 1);
  EXPECT_EQ(Banner().text, "Game Over");
}

TEST_F(RunFeedbackTest, ACrashBurstsFlashesAndShakesButADryRocketEndsQuietly) {
  StartRun();
  auto& burst = *Rocket().GetComponent<CrashBurst>();
  Rocket().GameOver();
  Frames(2);
  ASSERT_TRUE(burst.playing());
  sl::GameObject* shown = Rocket().gameObject().Find("CrashBurst");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(shown->GetComponentsInChildren<sl::MeshRenderer>().size(), CrashBurst::kPieces + 1u);
  EXPECT_GT(shown->GetComponent<sl::Light>()->intensity, 0.0f) << "the flash lights what was hit";
  EXPECT_GT(CameraShaken(), 0.05f);
  EXPECT_EQ(ShownRenderers(Rocket().gameObject()), CrashBurst::kPieces + 1u) << "the model gave way to the burst";
  Frames(90);  // a second and a half: the burst and the shake are over, the wreck drifts on
  EXPECT_FALSE(burst.playing());
  EXPECT_TRUE(burst.wrecked());
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(ShownRenderers(Rocket().gameObject()), size_t{CrashBurst::kPieces}) << "the shards, the flash is out";
  EXPECT_GT(glm::length(shown->children()[1]->transform().localPosition), CrashBurst::kReach * 0.5f);
  EXPECT_NE(shown->children()[1]->transform().localScale, sl::Vector3(0.0f)) << "a shard stays in the wreck";
  EXPECT_LT(CameraShaken(), 1e-3f);

  Restart();
  StartRun();
  Rocket().fuel = 0.0f;
  Rocket().speed = 0.1f;  // stalls on the next step
  Steps(2);
  ASSERT_TRUE(Rocket().isGameOver);
  EXPECT_FALSE(Rocket().GetComponent<CrashBurst>()->wrecked());
  EXPECT_GE(ShownRenderers(Rocket().gameObject()), 2u) << "a stalled rocket stays whole: hull and flame";
  EXPECT_LT(CameraShaken(), 1e-3f);
}

TEST_F(RunFeedbackTest, TakingFuelOrABatteryPopsAtTheRocket) {
  StartRun();
  auto& pop = *Rocket().GetComponent<PickUpPop>();
  EXPECT_FALSE(pop.playing());
  for (bool battery : {false, true}) {
    SCOPED_TRACE(battery ? "battery" : "fuel");
    Rocket().StartRoutine(battery ? Rocket().AddFlashlight(0.5f) : Rocket().AddFuel(0.1f));
    EXPECT_TRUE(pop.playing());
    Frames(30);  // half a second: gone again
    EXPECT_FALSE(pop.playing());
  }
}

TEST_F(RunFeedbackTest, AtNightTheRocketsOwnLampLightsItsHullAndNothingElse) {
  StartRun();
  sl::Light& sun = *scene().FindObjectOfType<GameController>()->light->GetComponent<sl::Light>();
  auto hullLamp = [] {
    const auto* model = Rocket().transform().GetChild(0).gameObject().GetComponent<sl::MeshRenderer>();
    return model->material->fillLight;
  };
  EXPECT_EQ(hullLamp(), (sl::Color32{0, 0, 0, 255})) << "by day, no lamp";
  sun.intensity = 0.0f;  // night
  Frames(1);
  const sl::Color32 lamp = hullLamp();
  EXPECT_GT(lamp.r + lamp.g + lamp.b, 60);
  for (sl::Component* component : scene().components()) {
    auto* renderer = dynamic_cast<sl::MeshRenderer*>(component);
    if (renderer == nullptr || !renderer->material || OnRocket(renderer->gameObject())) continue;
    EXPECT_EQ(renderer->material->fillLight, (sl::Color32{0, 0, 0, 255})) << renderer->gameObject().path();
  }
  sun.intensity = 1.0f;  // dawn
  Frames(1);
  EXPECT_EQ(hullLamp(), (sl::Color32{0, 0, 0, 255}));
}

TEST_F(RunFeedbackTest, WhatPassesTheCameraFadesButTheRocketNever) {
  StartRun();
  const auto& camera = *Camera().GetComponent<sl::Camera>();
  EXPECT_GT(camera.nearFadeEnd, camera.nearFadeStart);
  EXPECT_GT(camera.nearFadeStart, camera.nearClipPlane);
  for (sl::MeshRenderer* part : Rocket().gameObject().GetComponentsInChildren<sl::MeshRenderer>(true))
    EXPECT_FALSE(part->fadesNearCamera) << part->gameObject().path();
}

TEST_F(RunFeedbackTest, TheBarUnderTheGaugeShowsTheWayToTheNextLevel) {
  struct Case {
    int score, level;
    float fill;
    const char* caption;
  };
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
  Rocket().score = 11;
  Steps(2);
  Frames(1);
  EXPECT_FLOAT_EQ(progress.bar->fillAmount, 0.5f);
  EXPECT_EQ(progress.caption->text, "Level 2");
}

}  // namespace
}  // namespace starlift::test
