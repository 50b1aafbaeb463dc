// The rocket's flight: levels, fuel, steering, scoring, refuelling and the end of a run.
#include <climits>
#include <optional>
#include <stdexcept>

#include "platform/automation/FieldReader.h"
#include "platform/automation/FieldWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "rocket/FlightModel.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketHud.h"
#include "support/GameSceneFixture.h"

namespace starlift::test {
namespace {

using sl::FieldReader;
using sl::FieldWriter;

class RocketFlyTest : public GameSceneFixture {
 protected:
  // The event list and the load count are cleared here because the table tests compare them anew
  // for every case, after a Restart().
  void SetUp() override {
    GameSceneFixture::SetUp();
    rocket = nullptr;
    events.clear();
    gameOverLoads = 0;
  }
  // Runs no frame, so set-up has not happened when the rocket is returned. Fields a test writes
  // right away are what set-up and the first step find, except that set-up puts boost back to 1.
  RocketFly& Rocket(const RocketSettings& settings = {}) {
    RocketFly& r = BuildRocket(scene(), settings);
    rocket = &r;
    r.ChangeLevelEvent += [this, &r](uint8_t level) {
      events.push_back(level);
      EXPECT_EQ(r.currentLevel, level) << "the level is set before the event is raised";
    };
    return r;
  }
  FieldReader::Json Field(const char* name) { return FieldReader::Read(*rocket)[name]; }
  // Writes through a JSON object with the one key `name`, which lets a test switch on a state such
  // as isFuelFreeze without starting the effect behind it.
  void SetField(const char* name, FieldReader::Json value) {
    FieldWriter::Write(*rocket, FieldReader::Json{{name, value}});
  }
  /// Registers a stand-in for the game-over scene, so the rocket's load can be seen.
  void ExpectGameOverScene() {
    // Has to be called before the run ends. The scene builds nothing and only counts, so a second
    // load would show as 2.
    sl::SceneManager::Register(2, "game over", [this](sl::Scene&) { ++gameOverLoads; });
  }

  RocketFly* rocket = nullptr;
  std::vector<int> events;
  int gameOverLoads = 0;
};

// --- level rule ---

struct LevelCase {
  int score;
  int steps;
  std::vector<int> events;
};

// Level one starts at 7 points, level two at 16 and level five at 45. With 16 points the steps
// raise 0, 1 and 2, and the two steps left over raise nothing; the spare steps in each case would
// expose a repeated event.
TEST_F(RocketFlyTest, LevelRuleRaisesOneLevelPerStepUpToFive) {
  const LevelCase cases[] = {
      {0, 5, {0}},                      // first step raises 0 whatever the score
      {6, 5, {0}},
      {7, 5, {0, 1}},                   // ... and a score already at 7 raises 1 on the next
      {16, 5, {0, 1, 2}},
      {44, 10, {0, 1, 2, 3, 4}},
      {45, 10, {0, 1, 2, 3, 4, 5}},     // 5 is the last level
      {1000, 10, {0, 1, 2, 3, 4, 5}},
  };
  for (const LevelCase& c : cases) {
    Restart();
    Rocket().score = c.score;
    Steps(c.steps);
    EXPECT_EQ(events, c.events) << "score " << c.score;
  }
}

TEST_F(RocketFlyTest, ScoreJumpFromSixToSixteenRaisesOneThenTwo) {
  Rocket().score = 6;
  Steps(1);
  EXPECT_EQ(events, (std::vector<int>{0}));
  EXPECT_EQ(rocket->currentLevel, 0);
  // The score passes both 7 and 16 at once, yet each level is still raised, one per step, so
  // listeners miss none.
  rocket->score = 16;  // a hyper jump's five points arrive at once
  Steps(1);
  EXPECT_EQ(events, (std::vector<int>{0, 1}));
  Steps(1);
  EXPECT_EQ(events, (std::vector<int>{0, 1, 2}));
}

TEST_F(RocketFlyTest, SetUpStartsWithoutALevelAndBoostOne) {
  // Written before set-up, which puts it back to 1 below.
  Rocket().boost = 2;
  // A physics step takes 0.02 s, so a frame of 1 ms runs set-up without reaching one.
  Frames(1, 0.001);  // set-up only, no physics step yet
  EXPECT_EQ(rocket->currentLevel, LevelRule::kNoLevel);
  EXPECT_EQ(rocket->boost, 1);
  EXPECT_FLOAT_EQ(Field("startSpeed").get<float>(), 2.0f);
  EXPECT_TRUE(events.empty());
}

// --- fuel ---

struct GaugeCase {
  float fuel;
  sl::Color32 colour;
};

// A step first draws the gauge and then burns 0.00015 of fuel. That is why 0.25 still shows green:
// drawn after the burn it would be 0.24985 and red. The quarter itself counts as green.
TEST_F(RocketFlyTest, GaugeShowsFuelBeforeTheBurnGreenFromAQuarter) {
  const GaugeCase cases[] = {
      {1.0f, RocketHud::kFuelGreen},
      {0.25f, RocketHud::kFuelGreen},
      {0.2499f, RocketHud::kFuelRed},
      {0.0f, RocketHud::kFuelRed},
  };
  for (const GaugeCase& c : cases) {
    Restart();
    Rocket().fuel = c.fuel;
    Steps(1);
    EXPECT_FLOAT_EQ(hud.gauge->fillAmount, c.fuel);
    EXPECT_EQ(hud.gauge->color, c.colour) << "fuel " << c.fuel;
  }
}

TEST_F(RocketFlyTest, BurnScalesWithConsumptionAndIsNotClamped) {
  Rocket({.fuelConsumptionSpeed = 2.0f}).fuel = 0.0001f;
  Steps(1);
  // Consumption 2 doubles the burn of 0.00015 to 0.0003, which leaves the tank at -0.0002. Code
  // that reads `fuel` therefore has to expect values slightly below zero.
  EXPECT_FLOAT_EQ(rocket->fuel, 0.0001f - 0.0003f);
  Steps(1);  // an empty tank burns no more
  EXPECT_FLOAT_EQ(rocket->fuel, 0.0001f - 0.0003f);
}

TEST_F(RocketFlyTest, FrozenFuelKeepsTankAndGauge) {
  Rocket().fuel = 0.1f;
  Steps(1);
  SetField("isFuelFreeze", true);
  const sl::Color32 blue{12, 102, 255, 255};
  // Painted by the test itself, so any repaint during the frozen steps would replace it.
  hud.gauge->color = blue;
  Steps(10);
  // Only the one step before the freeze has burned fuel. The fill stays at the full 0.1 because
  // that step drew the gauge before its burn.
  EXPECT_FLOAT_EQ(rocket->fuel, 0.1f - FlightModel::kFuelBurnPerStep);
  EXPECT_EQ(hud.gauge->color, blue);
  EXPECT_FLOAT_EQ(hud.gauge->fillAmount, 0.1f);
  SetField("isFuelFreeze", false);
  Steps(1);
  EXPECT_EQ(hud.gauge->color, RocketHud::kFuelRed);
}

struct StallCase {
  float speed;
  // The exact step that ends the run: one step earlier the rocket still flies.
  int stepsToGameOver;
};

TEST_F(RocketFlyTest, DryRocketSlowsAndStallsOnceSilently) {
  const StallCase cases[] = {{2.0f, 97}, {0.1f, 1}};
  for (const StallCase& c : cases) {
    Restart();
    ExpectGameOverScene();
    Rocket({.speed = c.speed}).fuel = 0.0f;
    // Gives the run something to pay out, so a second credit would show as 8 coins instead of 4.
    rocket->score = 4;
    int crashes = 0;
    rocket->CrashEvent.Add([&] { ++crashes; });
    Steps(c.stepsToGameOver - 1);
    EXPECT_FALSE(rocket->isGameOver) << "speed " << c.speed;
    Steps(1);
    EXPECT_TRUE(rocket->isGameOver) << "speed " << c.speed;
    EXPECT_LE(rocket->speed, FlightModel::kStallSpeed);
    // An empty tank is what makes the end silent: GameOver on a rocket with fuel left plays the
    // crash and raises CrashEvent, as a later test shows.
    EXPECT_FALSE(Contains(Played(), "crash")) << "a dry rocket ends silently";
    EXPECT_EQ(crashes, 0) << "and shows no crash";
    EXPECT_EQ(hud.labels[4]->text, "Game Over");

    Steps(20);  // the rule keeps calling GameOver; the run still ends once
    // 200 frames are about 3.3 seconds, past the 3-second wait before saving and loading.
    Frames(200);
    EXPECT_EQ(gameOverLoads, 1);
    EXPECT_EQ(sl::PlayerPrefs::GetInt("Coins"), 4);
  }
}

TEST_F(RocketFlyTest, RefuelStopsTheStallAndSpeedRegainsPerFrame) {
  Rocket().fuel = 0.0f;
  Steps(50);  // slowed to about 1.0
  ASSERT_LT(rocket->speed, 1.1f);

  // The pick-up starts the routine and removes itself straight away.
  sl::GameObject& pickup = scene().CreateObject("Fuel");
  // The routine's host is gone before the next frame, so the fuel has to be added when the routine
  // starts and the speed has to be regained by the rocket itself.
  auto& host = pickup.AddComponent<sl::Animation>();
  host.StartRoutine(rocket->AddFuel(0.5f));
  sl::Destroy(pickup);
  EXPECT_FLOAT_EQ(rocket->fuel, 0.5f);
  EXPECT_FLOAT_EQ(hud.gauge->fillAmount, 0.5f);
  EXPECT_TRUE(Contains(Played(), "resource"));

  sl::Time::timeScale = 0.0f;  // frames, not game time: it regains while paused
  Frames(60);
  sl::Time::timeScale = 1.0f;
  // Speed grows by a fixed amount per frame until it is no longer under the start speed, so it may
  // overshoot 2.0, but by less than one such amount.
  EXPECT_GE(rocket->speed, 2.0f);
  EXPECT_LT(rocket->speed, 2.0f + FlightModel::kRegeneratePerFrame);
  Steps(10);
  EXPECT_FALSE(rocket->isGameOver);
}

// --- steering ---

struct SteerCase {
  const char* what;
  sl::Vector3 start;
  float h, v, control;
  // Only one step is run, so each expectation is the start plus one move, held within the walls.
  sl::Vector3 expected;  // after one physics step (the climb of 2 included)
};

// The walls stand at 300 on both sides of X and Z. A position is held to them with or without
// input: 305 comes back to 300, and -301 to -300 with the stick at rest. Each axis is held by
// itself, so a corner corrects both. Deflection and control multiply, as in -0.5 * 1.5 = -0.75 of
// a full step.
TEST_F(RocketFlyTest, SteeringStaysInsideTheTunnel) {
  const float T = 300.0f;
  const float step = FlightModel::kSteerSpeed * 0.02f;  // full deflection, control 1
  const SteerCase cases[] = {
      {"right", {0, 0, 0}, 1, 0, 1, {step, 2, 0}},
      {"up is -Z", {0, 0, 0}, 0, 1, 1, {0, 2, -step}},
      {"control scales", {0, 0, 0}, -0.5f, 0, 1.5f, {-0.5f * step * 1.5f, 2, 0}},
      {"pushed into the right wall", {T, 0, 0}, 1, 0, 1, {T, 2, 0}},
      {"past the right wall", {T + 5, 0, 0}, 1, 0, 1, {T, 2, 0}},
      {"away from the right wall", {T, 0, 0}, -1, 0, 1, {T - step, 2, 0}},
      {"past the left wall", {-T - 1, 0, 0}, 0, 0, 1, {-T, 2, 0}},
      {"at rest on the far wall", {0, 0, T}, 0, 0, 1, {0, 2, T}},
      {"up at the near wall", {0, 0, -T}, 0, 1, 1, {0, 2, -T}},
      {"into a corner", {T + 1, 0, T + 1}, 1, -1, 1, {T, 2, T}},
  };
  for (const SteerCase& c : cases) {
    Restart();
    Rocket({.control = c.control});
    // Placed before the first physics step, so that the step starts from this point.
    rocket->transform().SetPosition(c.start);
    sl::Joystick::SetAxesOverride(c.h, c.v);
    Steps(1);
    const sl::Vector3 p = rocket->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.what;
  }
}

TEST_F(RocketFlyTest, NoSteeringWithoutStickAfterGameOverOrCapture) {
  for (int variant = 0; variant < 3; ++variant) {
    Restart();
    sl::Joystick::SetAxesOverride(1.0f, 1.0f);
    // The joystick is destroyed and a frame run before the rocket exists, so the rocket's set-up
    // finds none.
    if (variant == 0) sl::Destroy(hud.joystick->gameObject());
    Frames(1);
    Rocket();
    if (variant == 1) rocket->GameOver();
    if (variant == 2) rocket->BlackHoleDeath();
    Steps(3);
    const sl::Vector3 p = rocket->transform().position();
    // An exact zero is asked for because the rocket starts at zero and nothing may add to X or Z,
    // even with the stick fully pushed.
    EXPECT_EQ(p.x, 0.0f) << "variant " << variant;
    EXPECT_EQ(p.z, 0.0f) << "variant " << variant;
    EXPECT_GT(p.y, 0.0f) << "the rocket still climbs";
  }
}

TEST_F(RocketFlyTest, BlackHoleCaptureCrawls) {
  Rocket();
  Steps(1);
  rocket->BlackHoleDeath();
  const float y = rocket->transform().position().y;
  Steps(2);
  // Capture drops the speed to 0.1 and a step climbs by the speed, so two steps make 0.2.
  EXPECT_NEAR(rocket->transform().position().y, y + 0.2f, 1e-4f);
}

// --- scoring and HUD ---

TEST_F(RocketFlyTest, AddScoreAddsBoostWithCoinSoundAndPlusLabel) {
  // The sound setting is compared exactly, so "on" in small letters counts as off. Points and
  // label do not depend on it.
  struct Case {
    int boost;
    const char* sound;
    const char* label;
    bool coin;
  } cases[] = {{1, "On", "+1", true}, {2, "On", "+2", true}, {1, "Off", "+1", false},
               {1, "on", "+1", false}};
  for (const Case& c : cases) {
    Restart();
    sl::PlayerPrefs::SetString("Sound", c.sound);
    Rocket({.speed = 3.0f});
    Steps(1);
    // Set after the first step because set-up would have reset it to 1.
    rocket->boost = c.boost;
    Played();
    rocket->AddScore();
    EXPECT_EQ(rocket->score, c.boost);
    EXPECT_EQ(hud.labels[6]->text, c.label);
    auto* anim = hud.labels[6]->gameObject().GetComponent<sl::Animation>();
    EXPECT_TRUE(anim->IsPlaying("AddScoreAnim"));
    // The clip's speed goes with the rocket's: 1.5 at a flying speed of 3.0.
    EXPECT_FLOAT_EQ(anim->GetClip("AddScoreAnim")->speed, 1.5f);
    EXPECT_EQ(Contains(Played(), "coin"), c.coin) << "Sound " << c.sound;
  }
}

TEST_F(RocketFlyTest, HudTextsShowThePreviousStep) {
  // 3.04 is shown with one decimal, as 3.0.
  Rocket({.speed = 3.04f}).score = 3;
  Steps(1);
  EXPECT_EQ(hud.labels[0]->text, "Score: 3");
  EXPECT_EQ(hud.labels[1]->text, "Speed: 3.0");
  rocket->score = 4;
  // Changing the score does not touch the label; the text is only rewritten by a physics step.
  EXPECT_EQ(hud.labels[0]->text, "Score: 3");
  Steps(1);
  EXPECT_EQ(hud.labels[0]->text, "Score: 4");
}

TEST_F(RocketFlyTest, LoopMusicFollowsTheSoundSwitchAtSetUp) {
  for (const char* sound : {"On", "Off"}) {
    Restart();
    // Stored before the rocket is built, because the music is started or left off during set-up.
    sl::PlayerPrefs::SetString("Sound", sound);
    Rocket();
    Frames(1);
    auto* music = hud.labels[2]->gameObject().GetComponent<sl::AudioSource>();
    EXPECT_EQ(music->isPlaying(), std::string(sound) == "On");
    EXPECT_EQ(music->loop, std::string(sound) == "On");
  }
}

// --- game over ---

struct SavedKeysCase {
  // An empty optional means the key does not exist, which differs from a stored 0.
  std::optional<int> best, coins;
  int score;
  // Empty when Best must still be absent after the run.
  std::optional<int> expectedBest;
  int expectedCoins;
};

// Coins grow by the score, 30 + 12 = 42, and stop at INT_MAX where INT_MAX - 1 + 5 would overflow.
// Best is only written when the score beats it, so a first run with 0 points leaves the key
// absent.
TEST_F(RocketFlyTest, GameOverSavesBestCoinsAndScoreAfterThreeSeconds) {
  const SavedKeysCase cases[] = {
      {std::nullopt, std::nullopt, 5, 5, 5},  // absent Coins: the score is the balance
      {12, 30, 12, 12, 42},                   // a tie keeps Best
      {3, 10, 7, 7, 17},
      {std::nullopt, std::nullopt, 0, std::nullopt, 0},  // Best stays absent
      {9, INT_MAX - 1, 5, 9, INT_MAX},        // a huge balance does not wrap around
  };
  for (const SavedKeysCase& c : cases) {
    Restart();
    ExpectGameOverScene();
    if (c.best) sl::PlayerPrefs::SetInt("Best", *c.best);
    if (c.coins) sl::PlayerPrefs::SetInt("Coins", *c.coins);
    Rocket().score = c.score;
    Steps(1);
    rocket->GameOver();
    EXPECT_TRUE(rocket->isGameOver);
    // 170 frames are 2.83 s and the 15 more below make 3.08 s, so the two checks stand on either
    // side of the wait.
    Frames(170);  // a little under 3 seconds: nothing saved yet
    EXPECT_FALSE(sl::PlayerPrefs::HasKey("Score"));
    EXPECT_EQ(gameOverLoads, 0);
    Frames(15);
    EXPECT_EQ(gameOverLoads, 1);
    EXPECT_EQ(sl::PlayerPrefs::HasKey("Best"), c.expectedBest.has_value());
    if (c.expectedBest) {
      EXPECT_EQ(sl::PlayerPrefs::GetInt("Best"), *c.expectedBest);
    }
    EXPECT_EQ(sl::PlayerPrefs::GetInt("Coins"), c.expectedCoins);
    EXPECT_EQ(sl::PlayerPrefs::GetInt("Score"), c.score);
  }
}

TEST_F(RocketFlyTest, CrashStopsMusicPlaysCrashAndLaterPointsCount) {
  ExpectGameOverScene();
  Rocket();
  Steps(1);
  // Clears the sounds heard so far, so that only the crash is looked for.
  Played();
  int crashes = 0;
  rocket->CrashEvent.Add([&] { ++crashes; });
  // Both calls are deferred and run in the coming frame. The first ends the run and the second has
  // to find it over, or the crash would show twice.
  sl::Defer(rocket, &RocketFly::GameOver);
  sl::Defer(rocket, &RocketFly::GameOver);  // two hazards in the same frame
  Frames(1);
  EXPECT_TRUE(Contains(Played(), "crash"));
  EXPECT_EQ(crashes, 1) << "one crash shown";
  EXPECT_FALSE(hud.labels[2]->gameObject().GetComponent<sl::AudioSource>()->isPlaying());
  auto* banner = hud.labels[4]->gameObject().GetComponent<sl::Animation>();
  EXPECT_TRUE(banner->IsPlaying("LevelTextAnim"));
  rocket->AddScore();  // a planet passed during the banner still counts
  rocket->GameOver();
  Frames(200);
  EXPECT_EQ(gameOverLoads, 1);
  // The point scored after the crash is in the total, so the balance is worked out when the wait
  // ends and not when GameOver is called. The third GameOver above adds no second credit.
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Coins"), 1) << "one credit per run";
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Score"), 1);
}

TEST_F(RocketFlyTest, MissingHudIsLoggedAndTheRocketStillFlies) {
  // Removes the HUD before the rocket looks for it; the frame that follows lets the removal take
  // effect.
  sl::Destroy(scene().FindWithTag("Canvas"));
  Frames(1);
  // Empties the log, so that the count below covers the rocket alone.
  sl::Log::TakeRecent();
  ExpectGameOverScene();
  Rocket();
  Steps(5);
  // One entry for five steps: the missing HUD is reported once and not on each step.
  EXPECT_EQ(sl::Log::TakeRecent().size(), 1u);
  // Five steps at speed 2 climb about 10.
  EXPECT_GT(rocket->transform().position().y, 9.0f);
  // Scoring and ending the run both reach for labels that do not exist, and the run still has to
  // be saved and the next scene loaded.
  rocket->AddScore();
  rocket->GameOver();
  Frames(200);
  EXPECT_EQ(gameOverLoads, 1);
  EXPECT_EQ(sl::PlayerPrefs::GetInt("Score"), 1);
}

TEST_F(RocketFlyTest, ToolsCallTheOperationsByName) {
  using Json = sl::Operations::Json;
  RocketFly::RegisterOperations();
  Rocket().fuel = 0.0f;
  // Ten dry steps bring the speed below 2, so the check after refuelling has something to regain.
  Steps(10);
  EXPECT_THROW(sl::Operations::Call(*rocket, "AddFuel", Json::array({"full"})),
               std::invalid_argument);
  ASSERT_TRUE(sl::Operations::Call(*rocket, "AddFuel", Json::array({0.5})));
  // The refused call before this one added nothing: the tank went from 0 to exactly 0.5.
  EXPECT_FLOAT_EQ(rocket->fuel, 0.5f);
  Frames(20);
  EXPECT_GE(rocket->speed, 2.0f) << "refuelling a dry rocket regains its speed";
  sl::Operations::Call(*rocket, "AddScore", Json::array());
  EXPECT_EQ(rocket->score, 1);
  // Takes the number to show as its argument, so the label reads +5 although the score is 1.
  sl::Operations::Call(*rocket, "PlayScoreAddAnim", Json::array({5}));
  EXPECT_EQ(hud.labels[6]->text, "+5");
  sl::Operations::Call(*rocket, "BlackHoleDeath", Json::array());
  EXPECT_FLOAT_EQ(rocket->speed, 0.1f);
  sl::Operations::Call(*rocket, "GameOver", Json::array());
  EXPECT_TRUE(rocket->isGameOver);
}

}  // namespace
}  // namespace starlift::test
