// Why a run ended, from the hazard that ends it in the real game scene to the line under the
// scores on the game-over screen.
#include <gtest/gtest.h>

#include <string>

#include "content/AsteroidTemplate.h"
#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "content/HazardTemplates.h"
#include "content/MenuScene.h"
#include "content/PlanetTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"
#include "rocket/RunEndWitness.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

class RunEndTest : public ContentFixture {
 protected:
  void StartRun() {
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    Frames(1);
    sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
    Frames(1);
    Steps(3);
  }
  static RocketFly& Rocket() { return *scene().FindWithTag("Rocket")->GetComponent<RocketFly>(); }
  static void Place(const std::string& path, float ahead) {
    const sl::Vector3 at = Rocket().transform().position() + sl::Vector3(0.0f, ahead, 0.0f);
    sl::Instantiate(*sl::Resources::Load(path), at, sl::kIdentity);
  }
  /// Runs until the game-over screen shows; its reason line ("" when hidden).
  static std::string ReasonShown() {
    for (int i = 0; i < 60 * 15 && sl::SceneManager::activeBuildIndex() != SceneIndex::kGameOver; ++i)
      Frames(1);
    EXPECT_EQ(sl::SceneManager::activeBuildIndex(), SceneIndex::kGameOver);
    Frames(1);
    sl::GameObject* line = scene().Find("GameOverCanvas/ReasonLabel");
    if (line == nullptr || !line->activeInHierarchy()) return "";
    return line->GetComponent<sl::Text>()->text;
  }
};

TEST_F(RunEndTest, TheGameOverScreenSaysWhatEndedTheRun) {
  struct Case {
    const char* what;
    void (*end)();
    const char* shown;
  };
  const Case cases[] = {
      {"planet", [] { Place(PlanetTemplates::Path(1), 40.0f); }, "Crashed into a planet"},
      {"asteroid", [] { Place(AsteroidTemplate::kPath, 40.0f); }, "Hit by an asteroid"},
      {"black hole", [] { Place(HazardTemplates::kBlackHolePath, 60.0f); }, "Swallowed by a black hole"},
      {"empty tank",
       [] {
         Rocket().fuel = 0.0f;
         Rocket().speed = 0.1f;
       },
       "Out of fuel"},
      // Ended by a tool with fuel in the tank: no hazard to blame, so no reason is made up.
      {"told to end", [] { Rocket().GameOver(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    StartRun();
    c.end();
    EXPECT_EQ(ReasonShown(), c.shown);
  }
}

TEST_F(RunEndTest, HazardsHitAfterTheEndDoNotChangeItsCause) {
  StartRun();
  Rocket().fuel = 0.0f;
  Rocket().speed = 0.1f;
  Steps(2);
  ASSERT_TRUE(Rocket().isGameOver);
  Place(PlanetTemplates::Path(1), 10.0f);  // the wreck drifts into a planet
  Steps(30);
  EXPECT_EQ(ReasonShown(), "Out of fuel");
}

}  // namespace
}  // namespace starlift::test
