// What tools see of each level generator: its own set of fields, in the game's
// declaration order, with the construction-time settings of that level.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "levels/LevelFactory.h"
#include "platform/core/Reflect.h"

namespace starlift::test {
namespace {

/// Every field's name in visiting order (the planet pool once, as "planets"), and the
/// numbers by name.
class FieldLister : public sl::FieldVisitor {
 public:
  // A flag contributes its name only, so the settings test does not see its value.
  void Visit(const char* name, bool&) override { Add(name); }
  // Whole numbers are stored as floats so that counts and times share one map. The settings
  // compared here, such as 8 and 80, convert exactly.
  void Visit(const char* name, int& v) override { Number(name, static_cast<float>(v)); }
  void Visit(const char* name, float& v) override { Number(name, v); }
  void Visit(const char* name, sl::Vector3&) override { Add(name); }
  // References are listed by name only; whether they point at anything is not recorded.
  void Visit(const char* name, sl::RefBase&) override { Add(name); }

  std::vector<std::string> names;
  std::map<std::string, float> numbers;

 private:
  // The name goes through Add for the ordered list, but the map uses the name as given. A second
  // visit under the same name would overwrite the first value.
  void Number(const char* name, float v) {
    Add(name);
    numbers[name] = v;
  }
  void Add(std::string name) {
    // The search is pinned to position 0, which makes it a test for the prefix. A name such as
    // planets[3] becomes planets.
    if (name.rfind("planets[", 0) == 0) name = "planets";
    // Only neighbours are compared, so a run of pool entries shrinks to one name, while a field
    // that turns up again later in the order is listed twice and fails the comparison.
    if (names.empty() || names.back() != name) names.push_back(name);
  }
};

using Names = std::vector<std::string>;

// The array index is the number passed to the factory, from 0 to 5. Whole lists are compared, so a
// field that is missing, added or moved fails the level it belongs to.
TEST(LevelFieldsTest, EachLevelListsItsOwnFieldsInDeclarationOrder) {
  // Levels 2 to 5 list these seven in this order as one block. Level 1 has the same seven but
  // names asteroidWaveCount before asteroidCount and ends with controller, so its list is written
  // out in full.
  const Names asteroids = {"asteroid", "startAsteroidPointY", "spawnAsteroidPosition",
                           "asteroidCount", "asteroidWaveCount", "spawnAsteroidWait",
                           "waveAsteroidWait"};
  // The head is taken by value and extended, so the shared tail stays unchanged for the next
  // level. Level 5 nests two calls to put its black-hole and nebula fields after the asteroid
  // block.
  auto with = [](Names head, const Names& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Names expected[] = {
      {"planets", "shield", "hyperJump", "rocket", "isLevelStop", "gameTunnel",
       "startPlanetPointY", "startPointY", "betweenPlanet", "spawnPlanetPosition",
       "spawnObjectPosition", "fuel", "controller"},
      {"planets", "shield", "hyperJump", "rocket", "isLevelStop", "gameTunnel",
       "startPlanetPointY", "startPointY", "betweenPlanet", "spawnObjectPosition",
       "spawnPlanetPosition", "fuel", "asteroid", "startAsteroidPointY", "spawnAsteroidPosition",
       "asteroidWaveCount", "asteroidCount", "spawnAsteroidWait", "waveAsteroidWait",
       "controller"},
      with({"planets", "shield", "hyperJump", "booster", "isLevelStop", "startPlanetPointY",
            "startPointY", "betweenPlanet", "spawnObjectPosition", "spawnPlanetPosition", "rocket",
            "blackHole", "gameTunnel", "controller", "fuel"},
           asteroids),
      with({"planets", "shield", "hyperJump", "booster", "freeze", "fuel", "isLevelStop",
            "startPlanetPointY", "startPointY", "betweenPlanet", "spawnObjectPosition",
            "spawnPlanetPosition", "rocket", "blackHole", "gameTunnel", "controller"},
           asteroids),
      with({"planets", "shield", "hyperJump", "booster", "freeze", "nebula", "fuel",
            "isLevelStop", "spawnBlackholeWait", "blackHole", "spawnBlackholePosition",
            "startBlackholePointY", "startPlanetPointY", "startPointY", "betweenPlanet",
            "spawnObjectPosition", "spawnPlanetPosition", "rocket", "gameTunnel", "controller"},
           asteroids),
      with(with({"planets", "shield", "hyperJump", "booster", "freeze", "fuel", "isLevelStop",
                 "isFlashlightsGenerate", "nightWait", "nightTime", "flashlight",
                 "startPlanetPointY", "startPointY", "betweenPlanet", "spawnObjectPosition",
                 "spawnPlanetPosition", "rocket", "gameTunnel", "controller"},
                asteroids),
           {"spawnBlackholeWait", "blackHole", "spawnBlackholePosition", "startBlackholePointY",
            "spawnNebulaWait", "nebula"}),
  };
  for (uint8_t level = 0; level <= 5; ++level) {
    FieldLister lister;
    // The generator is a temporary that ends with this statement; the lister holds its own copies
    // of the names and numbers.
    LevelFactory::Make(level)->Reflect(lister);
    EXPECT_EQ(lister.names, expected[level]) << "level " << int(level);
  }
}

// No Create is called, so the values seen are those the constructor left. The maps are compared
// whole, which means that a new numeric field must be added here even if it starts at zero.
TEST(LevelFieldsTest, ConstructionSetsEachLevelsHazardSettings) {
  // These two settings are the same for every level that has asteroids, and are merged in below
  // for levels 1 to 5.
  const std::map<std::string, float> series = {{"asteroidWaveCount", 8},
                                               {"spawnAsteroidWait", 0.3f}};
  const std::vector<std::map<std::string, float>> expected = {
      {},
      {{"startAsteroidPointY", 3000}, {"asteroidCount", 70}, {"waveAsteroidWait", 25}},
      {{"startAsteroidPointY", 2000}, {"asteroidCount", 80}, {"waveAsteroidWait", 27}},
      {{"startAsteroidPointY", 2000}, {"asteroidCount", 80}, {"waveAsteroidWait", 28}},
      {{"startAsteroidPointY", 2000}, {"asteroidCount", 80}, {"waveAsteroidWait", 30},
       {"spawnBlackholeWait", 25}, {"startBlackholePointY", 2000}},
      {{"startAsteroidPointY", 2000}, {"asteroidCount", 80}, {"waveAsteroidWait", 32},
       {"spawnBlackholeWait", 20}, {"startBlackholePointY", 2000}, {"spawnNebulaWait", 15},
       {"nightWait", 40}, {"nightTime", 25}},
  };
  for (uint8_t level = 0; level <= 5; ++level) {
    FieldLister lister;
    LevelFactory::Make(level)->Reflect(lister);
    std::map<std::string, float> want = expected[level];
    // The merge adds missing keys and never replaces one, so a level's own entry would win over
    // the shared one. Level 5 ends up with 14 numbers: its own 8, these 2 and the 4 zeros that
    // follow.
    if (level > 0) want.insert(series.begin(), series.end());
    // The placement constants are set by Create, so a new generator holds zeros.
    for (const char* name : {"gameTunnel", "startPlanetPointY", "startPointY", "betweenPlanet"})
      want[name] = 0.0f;
    EXPECT_EQ(lister.numbers, want) << "level " << int(level);
  }
}

}  // namespace
}  // namespace starlift::test
