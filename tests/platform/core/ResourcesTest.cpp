// Registration that waits: each lookup runs what registers the path it asks for, and only
// that; the frames run the rest oldest first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

namespace sl {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Records in `ran` the name of each of the four registrations as it runs, so a test can check both
// which ones a lookup set off and in what order.
class ResourcesTest : public test::EngineFixture {
 protected:
  // The waiting registrations hold this fixture's `this`, so they are cleared before the fixture
  // goes away; one run later would write to a dead `ran`.
  void TearDown() override {
    Resources::Clear();
    EngineFixture::TearDown();
  }
  // Four registrations waiting, each noting its name when it runs.
  void RegisterFour() {
    Resources::RegisterLater({"Prefabs/rock"}, [this] { Make("rock", "Prefabs/rock"); });
    Resources::RegisterLater({"Prefabs/rocket"}, [this] { Make("rocket", "Prefabs/rocket"); });
    Resources::RegisterLater({"Sounds/tap"}, [this] {
      ran.push_back("tap");
      Resources::RegisterAsset("Sounds/tap", std::make_shared<Asset>());
    });
    // The trailing slash claims everything under the folder, so a lookup of Prefabs/planets/one or
    // of Prefabs/planets/deep sets this one off.
    Resources::RegisterLater({"Prefabs/planets/"}, [this] { Make("planets", "Prefabs/planets/one"); });
  }
  void Make(const std::string& name, const std::string& path) {
    ran.push_back(name);
    Resources::CreateTemplate(path, name);
  }
  std::vector<std::string> ran;
};

TEST_F(ResourcesTest, ALookupRunsOnlyTheWaitingRegistrationsOfItsPath) {
  struct Case {
    const char* what;
    // Each lambda is true for the result its row expects, which for the folder rows under Prefabs
    // and the unregistered path is an empty list or null.
    std::function<bool()> lookup;  // true when it found something
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {"a template's path", [] { return Resources::Load("Prefabs/rocket") != nullptr; }, {"rocket"}},
      {"a path under a folder", [] { return Resources::Load("Prefabs/planets/one") != nullptr; }, {"planets"}},
      {"an asset's path", [] { return Resources::LoadAsset("Sounds/tap") != nullptr; }, {"tap"}},
      {"an asset folder", [] { return !Resources::AssetsIn("Sounds").empty(); }, {"tap"}},
      {"a folder holding waiting paths", [] { return Resources::AssetsIn("Prefabs").empty(); },
       {"rock", "rocket", "planets"}},
      {"a folder inside a waiting folder", [] { return Resources::AssetsIn("Prefabs/planets/deep").empty(); },
       {"planets"}},
      {"a path nothing registers", [] { return Resources::Load("Prefabs/asteroid") == nullptr; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each row afresh, or templates made by the row before would be found without running
    // anything.
    Resources::Clear();
    ran.clear();
    RegisterFour();
    EXPECT_TRUE(c.lookup());
    // Compares order as well as names. Looking up Prefabs/rocket must not run "rock", although
    // Prefabs/rock is a prefix of it.
    EXPECT_THAT(ran, ElementsAreArray(c.runs));
  }
}

TEST_F(ResourcesTest, TheFramesRunTheRestOldestFirstAndClearDropsThem) {
  RegisterFour();
  ASSERT_NE(Resources::Load("Prefabs/rocket"), nullptr);
  // RegisterWaiting returns false once nothing waits. The lookup above already ran "rocket", so it
  // stands first and is not run again here.
  while (Resources::RegisterWaiting()) {
  }
  EXPECT_THAT(ran, ElementsAre("rocket", "rock", "tap", "planets"));
  EXPECT_FALSE(Resources::RegisterWaiting());

  ran.clear();
  RegisterFour();
  Resources::Clear();
  EXPECT_FALSE(Resources::RegisterWaiting());
  EXPECT_EQ(Resources::Load("Prefabs/rock"), nullptr);
  EXPECT_THAT(ran, IsEmpty());
}

TEST_F(ResourcesTest, ARegistrationThatLooksUpItsOwnPathRunsOnce) {
  int runs = 0;
  Resources::RegisterLater({"Prefabs/ship"}, [&runs] {
    ++runs;
    // This inner lookup must come back null instead of running the same registration again, which
    // would recurse without end.
    if (Resources::Load("Prefabs/ship") == nullptr) Resources::CreateTemplate("Prefabs/ship", "ship");
  });
  EXPECT_NE(Resources::Load("Prefabs/ship"), nullptr);
  EXPECT_NE(Resources::Load("Prefabs/ship"), nullptr);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace sl
