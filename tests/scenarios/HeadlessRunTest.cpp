// A whole headless session as the program runs it: the pilot presses start on the menu,
// flies a run to level three (through the first asteroid waves) without a crash, runs dry,
// and the game-over screen shows what the run saved; then the pilot starts the next run.
#include <functional>
#include <sstream>

#include "app/CorridorPilot.h"
#include "app/RunSession.h"
#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "content/MenuScene.h"
#include "platform/core/SceneManager.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

using HeadlessRunTest = ContentFixture;

RocketFly* Rocket() {
  sl::GameObject* go = sl::SceneManager::ActiveScene().FindWithTag("Rocket");
  return go ? go->GetComponent<RocketFly>() : nullptr;
}

TEST_F(HeadlessRunTest, PilotStartsARunReachesALevelAndTheRunEndsWithItsScoreSaved) {
  sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
  sl::app::CorridorPilot pilot;
  std::ostringstream out;
  sl::app::RunSession session(&pilot, nullptr, out, {0.0, ""});
  auto runUntil = [&](const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) session.Frame(1.0 / 60.0);
    return done();
  };

  // Start-up of the menu, then the run.
  ASSERT_TRUE(runUntil([] { return sl::SceneManager::activeBuildIndex() == SceneIndex::kGame; }, 120));
  EXPECT_EQ(sl::PlayerPrefs::GetString("Selected"), "Base");
  EXPECT_EQ(sl::Files::ReadAllLines(folder.Join("settings.JSON")).size(), 10u);
  ASSERT_TRUE(
      runUntil([&] { return pilot.highestLevel() >= 3 || (Rocket() && Rocket()->isGameOver); }, 60 * 60));
  EXPECT_NE(out.str().find("level 2 at"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("level 3 at"), std::string::npos) << out.str();
  RocketFly* fly = Rocket();
  ASSERT_NE(fly, nullptr);
  EXPECT_FALSE(fly->isGameOver);  // flown, not crashed
  EXPECT_GE(fly->score, 15);

  // Dry tank: the rocket stalls, and three seconds later the game-over screen comes.
  fly->fuel = 0.0f;
  int score = fly->score;
  ASSERT_TRUE(runUntil(
      [&] {
        if (RocketFly* f = Rocket()) score = f->score;
        return sl::SceneManager::activeBuildIndex() == SceneIndex::kGameOver;
      },
      60 * 8));
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Score"), score);
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Best"), score);
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Coins"), score);
  session.Frame(1.0 / 60.0);
  sl::GameObject* shown = scene().Find("GameOverCanvas");
  ASSERT_NE(shown, nullptr);
  bool scoreShown = false;
  for (sl::Text* label : shown->GetComponentsInChildren<sl::Text>())
    scoreShown = scoreShown || label->text == "You score: " + std::to_string(score);
  EXPECT_TRUE(scoreShown);

  // "Play again".
  ASSERT_TRUE(runUntil([] { return sl::SceneManager::activeBuildIndex() == SceneIndex::kGame; }, 180));
  session.Frame(1.0 / 60.0);
  EXPECT_EQ(pilot.runs(), 2);
  session.Finish();
  EXPECT_NE(out.str().find("summary: score"), std::string::npos);
}

}  // namespace
}  // namespace starlift::test
