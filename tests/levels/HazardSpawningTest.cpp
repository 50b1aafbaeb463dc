// Hazards of levels two to six: asteroid series, the single and the paced black holes,
// nebulas, and how their routines wind down when the level is retired.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "levels/HazardFixture.h"
#include "levels/LevelFactory.h"
#include "levels/LevelFive.h"
#include "levels/LevelSix.h"

namespace starlift::test {
namespace {

using HazardSpawningTest = HazardFixture;

size_t CountAbove(const std::vector<Placement>& placed, float lo, float hi) {
  return static_cast<size_t>(std::count_if(placed.begin(), placed.end(), [&](const Placement& p) {
    return p.position.y >= lo && p.position.y < hi;
  }));
}

struct WaveCase {
  // Counted from zero, so 1 stands for level two.
  uint8_t level;
  size_t count;
  float height;
};

// The rocket stands at another height in each case, which proves that the wave is placed relative
// to it. For level 1 the rocket is at 1000 and the base height 3000, so asteroids lie from 3600 to
// 4399.
TEST_F(HazardSpawningTest, FirstWaveFallsFromAboveTheRocketInTheStepTheLevelBegins) {
  const WaveCase cases[] = {{1, 70, 3000}, {2, 80, 2000}, {3, 80, 2000}, {4, 80, 2000}, {5, 80, 2000}};
  for (const WaveCase& c : cases) {
    HazardProbe::placed.clear();
    rocket->transform().SetPosition({37.5f, 1000.0f * c.level, -12.25f});
    auto level = StartLevel(c.level);
    const auto wave = Placed("asteroid");
    ASSERT_EQ(wave.size(), c.count) << "level " << int(c.level);
    EXPECT_EQ(wave[0].position.x, 37.5f) << "the first one on the rocket's own line";
    EXPECT_EQ(wave[0].position.z, -12.25f);
    for (const Placement& p : wave) {
      // What remains after the rocket's height and the level's base is the random offset, which
      // must be a whole number from -400 to 399.
      const float k = p.position.y - rocket->transform().position().y - c.height;
      EXPECT_EQ(k, std::floor(k));
      EXPECT_GE(k, -400.0f);
      EXPECT_LT(k, 400.0f);
      EXPECT_LE(std::abs(p.position.x), 250.0f);
      EXPECT_LE(std::abs(p.position.z), 250.0f);
      EXPECT_EQ(p.rotation, sl::kIdentity);
    }
    level->Destroy();
  }
}

TEST_F(HazardSpawningTest, SeriesOfEightWavesThenThePause) {
  auto level = StartLevel(1);  // 70 per wave, 25 s after a series
  RunUntil(0.25);
  EXPECT_EQ(Placed("asteroid").size(), 70u);
  RunUntil(2.2);
  EXPECT_EQ(Placed("asteroid").size(), 560u);
  RunUntil(27.35);
  EXPECT_EQ(Placed("asteroid").size(), 560u);
  RunUntil(27.45);
  EXPECT_EQ(Placed("asteroid").size(), 630u) << "the next series 27.4 s after the first";
}

// Level two is retired at 1.0 s, in the middle of its series, yet its remaining waves still fall
// until 2.1 s. Level three starts at 1.0 s and needs 2.4 s of waves plus a 27 s pause, so its
// second series is due at 30.4 s. At 29 s the total is therefore 560 and 640, which is 1200.
TEST_F(HazardSpawningTest, RetiredLevelCompletesItsSeriesBesideTheNextLevelsFirstWave) {
  auto two = StartLevel(1);  // waves 2600..3399 above the rocket
  RunUntil(1.0);
  two->Destroy();
  auto three = StartLevel(2);  // waves 1600..2399 above
  EXPECT_EQ(CountAbove(Placed("asteroid"), 1600, 2400), 80u) << "level three's first wave at once";
  RunUntil(3.5);
  EXPECT_EQ(CountAbove(Placed("asteroid"), 2600, 3400), 560u) << "the whole series of level two";
  EXPECT_EQ(CountAbove(Placed("asteroid"), 1600, 2400), 640u);
  RunUntil(29.0);  // level two's pause is over at 27.4; level three's next series is at 30.4
  EXPECT_EQ(CountAbove(Placed("asteroid"), 2600, 3400), 560u) << "none after the pause";
  EXPECT_EQ(Placed("asteroid").size(), 1200u);
}

// The rocket at 700 puts the hole at 2700. Asteroids stay within 250 of the axis, so x values of
// 500 and -300 lie outside that band.
TEST_F(HazardSpawningTest, LevelsThreeAndFourPutOneBlackHoleBesideTheCorridor) {
  const std::pair<uint8_t, float> cases[] = {{2, 500.0f}, {3, -300.0f}};
  for (const auto& [number, x] : cases) {
    HazardProbe::placed.clear();
    MoveRocketTo(700.0f);
    auto level = StartLevel(number);
    // Game time carries on from the previous case, so the target is relative to now.
    RunUntil(sl::Time::time + 1.0);
    const auto holes = Placed("BlackHole");
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0].position, sl::Vector3(x, 2700.0f, 0.0f));
    EXPECT_EQ(holes[0].rotation, sl::kIdentity);
    level->Destroy();
  }
}

/// Levels five and six without their asteroids, so only the paced hazards remain.
template <class Level>
std::shared_ptr<Level> Quiet(std::shared_ptr<ILevel> level) {
  // Level must be the class that the given level really has, since the cast yields null for any
  // other.
  auto typed = std::dynamic_pointer_cast<Level>(level);
  typed->asteroid.Reset();
  return typed;
}

// Holes are due at 0, 25 and 50 s, or at 0, 20 and 40 s, and the extra 0.05 s lets the third one
// appear. Their centres keep one hole width from the edge, so x and z stay within 200. After
// Destroy the clock passes the fourth due time to show that the woken routine places nothing.
TEST_F(HazardSpawningTest, BlackHolesComeAtTheLevelsPaceInsideTheCorridorUntilRetired) {
  const std::pair<uint8_t, double> cases[] = {{4, 25.0}, {5, 20.0}};
  for (const auto& [number, wait] : cases) {
    Restart();
    HazardProbe::placed.clear();
    MoveRocketTo(100.0f);
    auto level = StartLevel(number);
    if (number == 4) Quiet<LevelFive>(level); else Quiet<LevelSix>(level);
    ASSERT_EQ(Placed("BlackHole").size(), 1u) << "the first at once";
    RunUntil(2 * wait + 0.05);
    const auto holes = Placed("BlackHole");
    ASSERT_EQ(holes.size(), 3u);
    for (size_t i = 0; i < holes.size(); ++i) {
      EXPECT_NEAR(holes[i].time, static_cast<double>(i) * wait, 0.02);
      EXPECT_EQ(holes[i].position.y, rocket->transform().position().y + 2000.0f);
      EXPECT_LE(std::abs(holes[i].position.x), 250.0f - kBlackHoleWidth);
      EXPECT_LE(std::abs(holes[i].position.z), 250.0f - kBlackHoleWidth);
    }
    level->Destroy();
    RunUntil(3 * wait + 0.05);
    EXPECT_EQ(Placed("BlackHole").size(), 3u) << "ends at its next wake-up without placing";
  }
}

TEST_F(HazardSpawningTest, NebulasOnceInLevelFiveEveryFifteenSecondsInLevelSix) {
  MoveRocketTo(300.0f);
  auto five = StartLevel(4);
  Quiet<LevelFive>(five);
  RunUntil(31.0);
  EXPECT_EQ(Placed("Nebula").size(), 1u) << "level five: exactly one";
  five->Destroy();

  HazardProbe::placed.clear();
  // The clock already stands past 31 s here, so the nebula times are measured from this start.
  const double start = sl::Time::time;
  auto six = StartLevel(5);
  Quiet<LevelSix>(six);
  RunUntil(start + 30.05);
  const auto nebulas = Placed("Nebula");
  ASSERT_EQ(nebulas.size(), 3u);
  const sl::Quaternion facing = sl::Euler(-90.0f, 0.0f, 0.0f);
  for (size_t i = 0; i < nebulas.size(); ++i) {
    EXPECT_NEAR(nebulas[i].time - start, 15.0 * static_cast<double>(i), 0.02);
    const float above = nebulas[i].position.y - 300.0f;
    EXPECT_GE(above, 1960.0f);
    EXPECT_LE(above, 2000.0f);
    EXPECT_LE(std::abs(nebulas[i].position.x), 250.0f);
    EXPECT_LE(std::abs(nebulas[i].position.z), 250.0f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(nebulas[i].rotation, facing)), 1.0f, 1e-6f);
  }
}

// Create is called directly because the level needs an empty rocket reference. The routine count
// is taken while both paced routines are waiting, and must fall by exactly two within one frame of
// Destroy.
TEST_F(HazardSpawningTest, WithoutARocketThePacedRoutinesWaitAFrameAtATimeAndStillStop) {
  std::shared_ptr<ILevel> level = LevelFactory::Make(5);
  level->Create(*controller, sl::Ref<sl::GameObject>());
  Frames(3);
  const size_t running = scene().routineCount();
  EXPECT_TRUE(Placed("BlackHole").empty());
  EXPECT_TRUE(Placed("Nebula").empty());
  EXPECT_TRUE(Placed("asteroid").empty());
  level->Destroy();
  Frames(1);
  EXPECT_EQ(scene().routineCount(), running - 2) << "the black-hole and nebula routines end";
}

}  // namespace
}  // namespace starlift::test
