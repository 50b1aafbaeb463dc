// The registry: the planet pool's doubled planet 38, the catalogue's order, missing
// templates and the advertising game identifier.
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "runsetup/StaticPrefabs.h"
#include "support/EngineFixture.h"
#include "support/LevelTemplates.h"

namespace starlift::test {
namespace {

using StaticPrefabsTest = sl::test::EngineFixture;

// Fills the static registry from templates the test has just made and compares its entries with
// what Resources::Load returns for the same path, so a wrong slot shows as a different pointer.
// Registry and environment outlive a single test, which is why the identifier test ends by
// unsetting its variable and applying the settings again.
TEST_F(StaticPrefabsTest, PlanetPoolSkipsThirtySevenAndDoublesThirtyEight) {
  AllPlanetTemplates();
  ASSERT_TRUE(StaticPrefabs::Initialize());

  const auto& pool = StaticPrefabs::planets;
  // Slots count from 0 but template numbers from 1: planet1 sits in slot 0 and planet36 in slot
  // 35, leaving slots 36 to 39 for the uneven part below.
  for (int k = 1; k <= 36; ++k)
    EXPECT_EQ(pool[k - 1].Get(), sl::Resources::Load("Prefabs/planet" + std::to_string(k))) << k;
  sl::GameObject* planet38 = sl::Resources::Load("Prefabs/planet38");
  EXPECT_EQ(pool[36].Get(), planet38);
  EXPECT_EQ(pool[37].Get(), planet38);
  EXPECT_EQ(pool[38].Get(), sl::Resources::Load("Prefabs/planet39"));
  EXPECT_EQ(pool[39].Get(), sl::Resources::Load("Prefabs/planet40"));
  sl::GameObject* planet37 = sl::Resources::Load("Prefabs/planet37");
  for (const auto& entry : pool) EXPECT_NE(entry.Get(), planet37);
}

TEST_F(StaticPrefabsTest, CatalogueKeepsItsOrderAndRefillsWithoutDuplicates) {
  // Only some models exist: the others stay in the catalogue with no template.
  RocketTemplate("USSR");
  RocketTemplate("Enterprise");
  const std::vector<std::string> expected = {"Base",    "USA(watch video)", "USSR",
                                             "Voyager", "Destroyer",        "Fighter",
                                             "UFO",     "StarBus",          "Prometheus",
                                             "Enterprise"};
  for (int start = 0; start < 2; ++start) {  // the menu refills it on every start
    StaticPrefabs::Initialize();
    std::vector<std::string> names;
    for (const auto& [name, model] : StaticPrefabs::rocketDictionary) names.push_back(name);
    // A refill that appended would give twenty names on the second pass, and a container sorted by
    // key would put "Destroyer" before "USA(watch video)".
    EXPECT_EQ(names, expected);
  }
  EXPECT_EQ(StaticPrefabs::rocketDictionary.Get("USSR").Get(), sl::Resources::Load("Prefabs/USSR"));
  EXPECT_EQ(StaticPrefabs::ussrRocket.Get(), sl::Resources::Load("Prefabs/USSR"));
  EXPECT_TRUE(StaticPrefabs::rocketDictionary.Contains("Voyager"));
  EXPECT_FALSE(StaticPrefabs::rocketDictionary.Get("Voyager"));
  EXPECT_FALSE(StaticPrefabs::nebula);
  EXPECT_FALSE(StaticPrefabs::planets[0]);
}

TEST_F(StaticPrefabsTest, GameIdComesFromTheCommandLineThenTheEnvironment) {
  struct Case {
    std::optional<std::string> commandLine;
    const char* environment;  // nullptr: unset
    std::string expected;
  };
  // An empty string counts as not given in both places: the third row falls through to "env-id",
  // the fourth to the default.
  const Case cases[] = {
      {"cli-id", "env-id", "cli-id"},
      {std::nullopt, "env-id", "env-id"},
      {std::string(), "env-id", "env-id"},
      {std::nullopt, "", StaticPrefabs::kDefaultGameId},
      {std::nullopt, nullptr, StaticPrefabs::kDefaultGameId},
  };
  for (const Case& c : cases) {
    // The final 1 lets setenv overwrite the previous row's value; with 0 the fourth row would
    // still read "env-id".
    if (c.environment) ::setenv(StaticPrefabs::kGameIdVariable, c.environment, 1);
    else ::unsetenv(StaticPrefabs::kGameIdVariable);
    StaticPrefabs::ApplySettings(c.commandLine);
    EXPECT_EQ(StaticPrefabs::gameID, c.expected) << c.commandLine.value_or("(none)");
  }
  ::unsetenv(StaticPrefabs::kGameIdVariable);
  StaticPrefabs::ApplySettings();
}

}  // namespace
}  // namespace starlift::test
