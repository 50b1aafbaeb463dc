// Pick-up spawning: which kinds each level places, how high above the rocket and turned
// which way, at what pace, level one's companions of its first planets, and the end of a
// retired level's placing.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "levels/LevelFactory.h"
#include "levels/LevelFixture.h"
#include "levels/LevelGenerator.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace starlift::test {
namespace {

struct PlacedItem {
  std::string kind;
  sl::Vector3 position;
  sl::Quaternion rotation;
};

/// On every pick-up template: each copy reports where it was put and how it was turned.
class PickUpProbe : public sl::Component {
  SL_COMPONENT(PickUpProbe)
 public:
  // The list is static, so it outlives the copies and the scene they stood in; SetUp empties it,
  // and a test that restarts begins again from no items.
  static inline std::vector<PlacedItem> placed;
  void Awake() override {
    placed.push_back({gameObject().name, transform().position(), transform().rotation()});
  }
};

constexpr float kItemWidth = 10.0f;
const char* const kKinds[] = {"Fuel", "Shield", "HyperJump", "Booster", "Freeze"};

class PickUpSpawningTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    for (const char* kind : kKinds) Template(kind, kItemWidth);
    // The base SetUp called Initialize before the pick-up templates existed, so it runs again once
    // they do. The record is emptied last, so a test sees only what its level places.
    StaticPrefabs::Initialize();
    PickUpProbe::placed.clear();
  }
  // Runs the fixture's own teardown and setup inside one test, giving each level of a loop a new
  // rocket and controller, the same seed and an empty record.
  void Restart() {
    TearDown();
    SetUp();
  }
  static void Template(const std::string& kind, float width) {
    sl::GameObject& root = sl::Resources::CreateTemplate("Prefabs/" + kind, kind);
    root.AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(width);
    root.AddComponent<PickUpProbe>();
  }
  static std::vector<PlacedItem> Items(const std::string& kind) {
    std::vector<PlacedItem> out;
    for (const PlacedItem& p : PickUpProbe::placed)
      if (p.kind == kind) out.push_back(p);
    return out;
  }
  void RunFor(double seconds) {
    // The end is measured from the current game time, so the call works at any point of a test.
    // The small slack keeps a rounding error in the summed frame times from costing one extra
    // frame.
    const double end = sl::Time::time + seconds;
    while (sl::Time::time < end - 1e-9) Frames(1);
  }
  static bool Turned(const sl::Quaternion& q, sl::Vector3 euler) {
    // A quaternion and its negative are the same turn, hence the absolute value. The dot product
    // is the cosine of half the angle between the two turns, so this tolerance accepts a
    // difference of about half a degree.
    return std::abs(glm::dot(q, sl::Euler(euler))) > 1.0f - 1e-5f;
  }
  static void ExpectInsideTheCorridor(const PlacedItem& p) {
    // The item's whole width is kept off the walls, not half of it: with a half-width of 250 and
    // items 10 wide, centres may lie up to 240 from the axis.
    const float reach = LevelGenerator::kGameTunnel - kItemWidth;
    EXPECT_LE(std::abs(p.position.x), reach) << p.kind;
    EXPECT_LE(std::abs(p.position.z), reach) << p.kind;
  }
};

TEST_F(PickUpSpawningTest, LevelOneGivesEachFirstPlanetItsThreeAndEachRoutineOneMore) {
  // No frame is run after this call, so the record holds only what Create places before it
  // returns.
  StartLevel(0);  // the rocket at the ground

  std::vector<std::string> order;
  for (const PlacedItem& p : PickUpProbe::placed) order.push_back(p.kind);
  std::vector<std::string> expected;
  for (int planet = 0; planet < 7; ++planet)
    expected.insert(expected.end(), {"Fuel", "Shield", "HyperJump"});
  // Seven planets with three companions each make 21 items, and the routines add three, 24 in all.
  // The routines start with the hyper jump before the shield, unlike the companions, so the order
  // tells the two groups apart.
  expected.insert(expected.end(), {"Fuel", "HyperJump", "Shield"});  // the routines' first
  EXPECT_EQ(order, expected);

  for (size_t i = 0; i < PickUpProbe::placed.size(); ++i) {
    const PlacedItem& p = PickUpProbe::placed[i];
    const float y = p.position.y;
    // Indexes 0 to 20 are the companions, placed at whole heights from 750 up to but not including
    // 1500. The rest come from the routines, measured from the rocket at height 0.
    if (i < 21) {
      EXPECT_EQ(y, std::floor(y)) << "companions stand a whole number up";
      EXPECT_GE(y, 750.0f);
      EXPECT_LT(y, 1500.0f);
    } else {
      EXPECT_GE(y, 1900.0f);
      EXPECT_LE(y, 2000.0f);
    }
    EXPECT_TRUE(Turned(p.rotation, {-90, 0, 0})) << p.kind;
    ExpectInsideTheCorridor(p);
  }
}

struct KindCase {
  uint8_t level;
  const char* kind;
  // Both limits are inclusive. Equal limits, as in 2000 to 2000, demand one exact height: with the
  // rocket at 10000 the item must stand at 12000.
  float low, high;  // above the rocket
  sl::Vector3 turn;
};

TEST_F(PickUpSpawningTest, EachLevelPlacesItsKindsAtTheirHeightsAndTurns) {
  const sl::Vector3 lying{-90, 0, 0};
  const KindCase cases[] = {
      {1, "Fuel", 1900, 2000, lying},     {1, "Shield", 1950, 2000, lying},
      {1, "HyperJump", 1980, 2000, lying},
      {2, "Fuel", 2000, 2000, lying},     {2, "Shield", 1930, 2000, lying},
      {2, "HyperJump", 1980, 2000, lying}, {2, "Booster", 1950, 2000, {90, 180, 0}},
      {3, "Fuel", 2000, 2000, lying},     {3, "Booster", 1950, 2000, {90, 180, 0}},
      {3, "Freeze", 2000, 2020, {-90, 180, 0}},
      {4, "Shield", 1930, 2000, lying},   {4, "Freeze", 2000, 2020, lying},
      {5, "Fuel", 2000, 2000, lying},     {5, "HyperJump", 1980, 2000, lying},
      {5, "Booster", 1950, 2000, {90, 180, 0}}, {5, "Freeze", 2000, 2020, lying},
  };
  // This table is checked both ways: a listed kind must appear and an unlisted one must not. It
  // also covers the kinds of levels 3 to 5 that have no row above, which are checked for presence
  // only.
  std::map<uint8_t, std::vector<std::string>> kindsOf = {
      {1, {"Fuel", "Shield", "HyperJump"}},
      {2, {"Fuel", "Shield", "HyperJump", "Booster"}}};
  for (uint8_t level = 3; level <= 5; ++level)
    kindsOf[level] = {"Fuel", "Shield", "HyperJump", "Booster", "Freeze"};

  for (uint8_t level = 1; level <= 5; ++level) {
    Restart();
    const float h = 10000.0f;
    MoveRocketTo(h);
    StartLevel(level);
    RunFor(40.0);  // the rocket hangs still: every item is measured from the same height
    for (const char* kind : kKinds) {
      const bool placed = !Items(kind).empty();
      const auto& kinds = kindsOf[level];
      EXPECT_EQ(placed, std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
          << "level " << int(level) << " " << kind;
    }
    for (const KindCase& c : cases) {
      if (c.level != level) continue;
      const auto items = Items(c.kind);
      // The slowest kind with a row here comes every 8 seconds, at 0, 8, 16, 24 and 32, so 40
      // seconds give at least the four items needed for the range checks.
      ASSERT_GE(items.size(), 4u) << c.kind;
      for (const PlacedItem& p : items) {
        EXPECT_GE(p.position.y - h, c.low) << "level " << int(level) << " " << c.kind;
        EXPECT_LE(p.position.y - h, c.high) << "level " << int(level) << " " << c.kind;
        EXPECT_TRUE(Turned(p.rotation, c.turn)) << "level " << int(level) << " " << c.kind;
        ExpectInsideTheCorridor(p);
      }
    }
  }
}

TEST_F(PickUpSpawningTest, EachLevelPlacesEveryKindAtItsOwnPace) {
  // Seconds between two items of a kind: fuel, shield, hyper jump, booster, freeze.
  const std::map<uint8_t, std::vector<int>> paces = {
      {0, {5, 4, 7}},       {1, {5, 4, 6}},       {2, {5, 3, 6, 3}},
      {3, {5, 4, 7, 4, 5}}, {4, {5, 4, 7, 6, 4}}, {5, {6, 4, 8, 5, 5}},
  };
  for (const auto& [level, pace] : paces) {
    Restart();
    StartLevel(level);
    PickUpProbe::placed.clear();  // leaves the routines' first items (and level one's companions)
    // Stopping just before 25 seconds leaves out the item a pace of 5 would place then: it counts
    // those at 5, 10, 15 and 20, which is 24 / 5 = 4. A pace of 4 gives six, the last at 24 with
    // 0.9 seconds to spare for late frames.
    RunFor(24.9);
    for (size_t k = 0; k < pace.size(); ++k) {
      // Placed at 0, p, 2p, ... up to just before 25 s; the one at 0 went before the clear.
      const int expected = (25 - 1) / pace[k];
      EXPECT_EQ(Items(kKinds[k]).size(), static_cast<size_t>(expected))
          << "level " << int(level) << " " << kKinds[k];
    }
  }
}

TEST_F(PickUpSpawningTest, ARetiredLevelPlacesNoMorePickUps) {
  auto level = StartLevel(5);
  RunFor(1.0);
  level->Destroy();
  // Counted after Destroy, so anything a waiting routine still placed would show. The 20 seconds
  // exceed twice this level's longest pace of 8, so each routine would have had items due.
  const size_t before = PickUpProbe::placed.size();
  RunFor(20.0);
  EXPECT_EQ(PickUpProbe::placed.size(), before);
}

TEST_F(PickUpSpawningTest, WithoutARocketNoPickUpRoutineStarts) {
  std::shared_ptr<ILevel> level = LevelFactory::Make(2);
  // Create is called directly because StartLevel passes the fixture's rocket. Ten seconds is
  // longer than any pace of this level, so a routine that only started late would be noticed too.
  level->Create(*controller, sl::Ref<sl::GameObject>());
  RunFor(10.0);
  EXPECT_TRUE(PickUpProbe::placed.empty());
}

TEST_F(PickUpSpawningTest, AnItemWiderThanTheCorridorStillSpreadsAboutItsAxis) {
  // Replaces the narrow Fuel template made in SetUp; Initialize must follow, before the level
  // starts, so that the level copies the wide one.
  Template("Fuel", 300.0f);  // clearance 300 over a half-width of 250
  StaticPrefabs::Initialize();
  StartLevel(2);
  RunFor(60.0);
  const auto items = Items("Fuel");
  ASSERT_GE(items.size(), 10u);
  // The usual limit becomes 250 - 300 = -50, and its size still serves as the spread, 50 to either
  // side. Items pushed to one side would pass the range checks, so both signs must occur.
  bool left = false, right = false;
  for (const PlacedItem& p : items) {
    EXPECT_LE(std::abs(p.position.x), 50.0f);
    EXPECT_LE(std::abs(p.position.z), 50.0f);
    left = left || p.position.x < 0.0f;
    right = right || p.position.x > 0.0f;
  }
  EXPECT_TRUE(left && right);
}

}  // namespace
}  // namespace starlift::test
