// The run controller: the selected model with its tuning at the start of a run, and the
// switch from one level generator to the next.
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelFactory.h"
#include "levels/LevelOne.h"
#include "levels/LevelSix.h"
#include "levels/LevelTwo.h"
#include "platform/automation/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rocket/CameraMoving.h"
#include "runsetup/GameController.h"
#include "runsetup/StaticPrefabs.h"
#include "runsetup/TuningFile.h"
#include "support/GameSceneFixture.h"
#include "support/LevelTemplates.h"

namespace starlift::test {
namespace {

// Runs a GameController in a test scene with two rocket templates and a temporary data folder. At
// start-up the controller picks the model from the preferences, applies its line of the tuning
// file and hands the rocket to the camera; after that, the rocket's level changes make it replace
// the current generator. The last test swaps the level maker for one that logs its calls, to pin
// the order of that replacement.
class GameControllerTest : public GameSceneFixture {
 protected:
  // The data folder is set and both templates are made before StaticPrefabs::Initialize(), so
  // these two models are the ones a test can select.
  void SetUp() override {
    GameSceneFixture::SetUp();
    sl::DataFolder::Set(folder.Path());
    RocketTemplate("Base");
    RocketTemplate("USA(watch video)");
    StaticPrefabs::Initialize();
  }
  // The base tear-down goes first, so whatever it ends still sees this test's data folder.
  void TearDown() override {
    GameSceneFixture::TearDown();
    sl::DataFolder::Set("");
  }

  // Camera and level maker are assigned before any frame runs, because the controller's start-up
  // and the first level change use them.
  GameController& Controller() {
    sl::GameObject& camera = scene().CreateObject("Camera");
    camera.AddComponent<CameraMoving>();
    auto& controller = scene().CreateObject("GameController").AddComponent<GameController>();
    controller.camera = &camera;
    controller.levelMaker = &LevelFactory::Make;  // as the game scene hands it in
    return controller;
  }

  // As a member it exists before SetUp() and until after TearDown(), so the data folder's path
  // stays valid for the whole test.
  sl::test::TempFolder folder;
};

TEST_F(GameControllerTest, RunStartsWithTheSelectedModelAndItsTuning) {
  auto lines = TuningFile::FirstRunLines();
  TuningSaver usa = TuningSaver::FirstRun("USA(watch video)");
  usa.speed = 3.0f;
  usa.control = 1.2f;
  usa.resourceTime = 1.5f;
  usa.fuelConsumptionSpeed = 0.85f;
  lines[1] = TuningFile::Serialize(usa);
  ASSERT_TRUE(sl::Files::WriteAllLines(TuningFile::Path(), lines));
  sl::PlayerPrefs::SetString("Selected", "USA(watch video)");
  GameController& controller = Controller();

  Steps(1);  // the controller's start-up, then the rocket's set-up and first physics step

  sl::GameObject* rocket = controller.rocketInstance().Get();
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(rocket->name, "USA(watch video)");
  auto* fly = rocket->GetComponent<RocketFly>();
  EXPECT_EQ(fly->speed, 3.0f);
  EXPECT_EQ(fly->control, 1.2f);
  EXPECT_EQ(fly->resourceTime, 1.5f);
  EXPECT_EQ(fly->fuelConsumptionSpeed, 0.85f);
  // The rocket copies its speed at set-up, so 3.0 here proves the tuning was applied before that,
  // not merely before the first step.
  EXPECT_EQ(sl::FieldReader::Read(*fly)["startSpeed"], 3.0f);
  EXPECT_EQ(controller.camera->GetComponent<CameraMoving>()->rocket.Get(), rocket);

  // The first physics step started level one; reaching 7 points retires it for level two.
  auto levelOne = std::dynamic_pointer_cast<LevelOne>(controller.currentGenerator());
  // The cast shares ownership, so the retired generator stays alive here and can still be
  // inspected after the controller has moved on to the next.
  ASSERT_NE(levelOne, nullptr);
  EXPECT_FALSE(levelOne->isLevelStop);
  fly->score = 7;
  Steps(1);
  EXPECT_TRUE(levelOne->isLevelStop);
  EXPECT_FALSE(levelOne->controller);
  auto levelTwo = std::dynamic_pointer_cast<LevelTwo>(controller.currentGenerator());
  ASSERT_NE(levelTwo, nullptr);
  EXPECT_EQ(levelTwo->controller.Get(), &controller);
  EXPECT_EQ(levelTwo->rocket.Get(), rocket);
}

// No tuning file is written, so the speed is 0. "Sputnik" has no template; the controller falls
// back to Base and also reports Base as the selected name. Both conditions together leave a single
// log entry.
TEST_F(GameControllerTest, UnknownModelFliesBaseAndMissingFileGivesZeroTuning) {
  sl::PlayerPrefs::SetString("Selected", "Sputnik");
  GameController& controller = Controller();
  sl::Log::TakeRecent();

  Frames(1);

  ASSERT_TRUE(controller.rocketInstance());
  EXPECT_EQ(controller.rocketInstance()->name, "Base");
  EXPECT_EQ(controller.selectedRocketName(), "Base");
  EXPECT_EQ(controller.rocketInstance()->GetComponent<RocketFly>()->speed, 0.0f);
  EXPECT_EQ(sl::Log::TakeRecent().size(), 1u);
}

/// A generator that records what the controller does with it.
class SpyLevel : public ILevel {
 public:
  SpyLevel(int number, std::vector<std::string>& log) : number_(number), log_(log) {}
  void Create(GameController& gameController, sl::Ref<sl::GameObject>) override {
    log_.push_back("create " + std::to_string(number_));
    // Create() may ask the controller for the current generator, so the controller has to store
    // the new one before calling it.
    if (gameController.currentGenerator().get() != this) log_.push_back("not current");
  }
  void Destroy() override { log_.push_back("destroy " + std::to_string(number_)); }

 private:
  int number_;
  std::vector<std::string>& log_;
};

TEST_F(GameControllerTest, LevelSwitchRetiresTheOldGeneratorBeforeMakingTheNext) {
  auto& controller = scene().CreateObject("GameController").AddComponent<GameController>();
  std::vector<std::string> log;
  controller.levelMaker = [&log](uint8_t number) -> std::shared_ptr<ILevel> {
    log.push_back("make " + std::to_string(number));
    return std::make_shared<SpyLevel>(number, log);
  };

  // Levels 6 and 255 must change nothing: the maker is not called and generator 2 is not
  // destroyed, so the log ends at "create 2".
  for (uint8_t level : {0, 1, 2, 6, 255}) controller.NextLevelPlay(level);

  EXPECT_EQ(log, (std::vector<std::string>{"make 0", "create 0", "destroy 0", "make 1",
                                           "create 1", "destroy 1", "make 2", "create 2"}));
  ASSERT_NE(controller.currentGenerator(), nullptr);

  // The real generators, one per level number.
  EXPECT_NE(std::dynamic_pointer_cast<LevelOne>(LevelFactory::Make(0)), nullptr);
  // Level numbers start at 0, so number 1 makes LevelTwo and 5 makes LevelSix; from 6 on there is
  // no generator, and the factory returns null.
  EXPECT_NE(std::dynamic_pointer_cast<LevelTwo>(LevelFactory::Make(1)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<LevelSix>(LevelFactory::Make(5)), nullptr);
  EXPECT_EQ(LevelFactory::Make(6), nullptr);
}

}  // namespace
}  // namespace starlift::test
