// Level six's day and night: the fade of the sky and the main light, the batteries handed
// out during each night, a retired level winding down, scenes without a light.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/HazardFixture.h"
#include "levels/LevelSix.h"
#include "platform/core/Log.h"

namespace starlift::test {
namespace {

class NightCycleTest : public HazardFixture {
 protected:
  std::shared_ptr<LevelSix> StartLevelSix() {
    auto level = std::dynamic_pointer_cast<LevelSix>(StartLevel(5));
    level->asteroid.Reset();  // keeps the scene small; the night does not need them
    return level;
  }
};

struct Moment {
  double time;
  float exposure;
  float intensity;
};

TEST_F(NightCycleTest, SkyAndLightFadeOutAndBackOnTheExactSteps) {
  const Moment moments[] = {
      {0.0, 1.9f, 0.95f},     // the first step as the level starts
      {1.05, 0.9f, 0.45f},    // eleven steps of dusk
      {2.5, 0.0f, 0.0f},      // dark after twenty steps
      {26.95, 0.0f, 0.0f},    // the night lasts 25 s
      {27.05, 0.1f, 0.05f},   // dawn begins
      {29.5, 2.0f, 1.0f},     // daylight again after twenty steps
      {68.95, 2.0f, 1.0f},    // 40 s of day
      {69.05, 1.9f, 0.95f},   // the second night, again from the daylight exposure
  };
  auto level = StartLevelSix();
  for (const Moment& m : moments) {
    RunUntil(m.time);
    EXPECT_NEAR(Exposure(), m.exposure, 1e-5f) << "at " << m.time;
    EXPECT_NEAR(mainLight->intensity, m.intensity, 1e-5f) << "at " << m.time;
  }
}

TEST_F(NightCycleTest, DuskStopsAHairBelowZeroAndDawnAtDaylight) {
  auto level = StartLevelSix();
  RunUntil(2.5);
  EXPECT_LE(mainLight->intensity, 0.0f);
  EXPECT_GT(mainLight->intensity, -0.01f);
  RunUntil(29.5);
  EXPECT_GE(mainLight->intensity, 1.0f);
  EXPECT_LT(mainLight->intensity, 1.01f) << "dawn takes exactly as many steps as dusk";
}

TEST_F(NightCycleTest, BrighterLightTakesLongerToFadeAndTheNextNightStartsFromDaylight) {
  mainLight->intensity = 1.5f;
  auto level = StartLevelSix();
  RunUntil(3.5);  // 31 steps of dusk in 32-bit floats
  EXPECT_NEAR(mainLight->intensity, -0.05f, 1e-5f);
  EXPECT_NEAR(Exposure(), -1.1f, 1e-5f) << "the sky ends below black";
  RunUntil(3.1 + 25.0 + 2.5);
  EXPECT_NEAR(mainLight->intensity, 1.0f, 1e-5f) << "dawn stops at daylight";
  EXPECT_NEAR(Exposure(), 1.0f, 1e-5f);
  RunUntil(3.1 + 25.0 + 2.1 + 40.0 + 0.05);
  EXPECT_NEAR(Exposure(), 1.9f, 1e-5f) << "the next dusk starts from the daylight exposure";
}

TEST_F(NightCycleTest, BatteriesComeEveryThreeSecondsDuringTheNightOnly) {
  MoveRocketTo(1000.0f, 40.0f);
  auto level = StartLevelSix();
  EXPECT_FALSE(level->isFlashlightsGenerate);
  ASSERT_EQ(Placed("Flashlight").size(), 1u) << "the first as dusk begins";
  RunUntil(29.5);
  EXPECT_TRUE(level->isFlashlightsGenerate);
  const auto night = Placed("Flashlight");
  EXPECT_GE(night.size(), 9u);
  EXPECT_LE(night.size(), 10u);
  const sl::Quaternion facing = sl::Euler(-90.0f, 0.0f, 0.0f);
  for (size_t i = 0; i < night.size(); ++i) {
    EXPECT_NEAR(night[i].time, 3.0 * static_cast<double>(i), 0.02);
    const float above = night[i].position.y - 1000.0f;
    EXPECT_EQ(above, std::floor(above));
    EXPECT_GE(above, 500.0f);
    EXPECT_LT(above, 700.0f);
    EXPECT_LE(std::abs(night[i].position.x), 250.0f - kBatteryWidth);
    EXPECT_LE(std::abs(night[i].position.z), 250.0f - kBatteryWidth);
    EXPECT_NEAR(std::abs(glm::dot(night[i].rotation, facing)), 1.0f, 1e-6f);
  }
  RunUntil(68.95);
  EXPECT_EQ(Placed("Flashlight").size(), night.size()) << "none by day";
  RunUntil(69.05);
  EXPECT_EQ(Placed("Flashlight").size(), night.size() + 1) << "the next night brings more";
  EXPECT_FALSE(level->isFlashlightsGenerate);
}

TEST_F(NightCycleTest, RetiredLevelFinishesItsCycleInDaylightAndStopsTheBatteries) {
  auto level = StartLevelSix();
  RunUntil(5.0);
  level->Destroy();
  RunUntil(29.5);
  EXPECT_EQ(Placed("Flashlight").size(), 2u) << "the battery routine ended at its next wake-up";
  RunUntil(75.0);
  EXPECT_NEAR(Exposure(), 2.0f, 1e-5f) << "no new night";
  EXPECT_NEAR(mainLight->intensity, 1.0f, 1e-5f);
}

TEST_F(NightCycleTest, SceneWithoutAMainLightStillGetsItsNightsInTheSky) {
  controller->light.Reset();
  sl::Log::TakeRecent();
  auto level = StartLevelSix();
  int warnings = 0;
  for (const auto& line : sl::Log::TakeRecent())
    if (line.find("LevelSix") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  RunUntil(2.5);
  EXPECT_NEAR(Exposure(), 0.0f, 1e-5f);
  RunUntil(29.5);
  EXPECT_NEAR(Exposure(), 2.0f, 1e-5f);
}

}  // namespace
}  // namespace starlift::test
