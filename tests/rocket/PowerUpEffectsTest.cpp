// The power-up effects on the rocket: brake, freeze, shield, hyper jump with its camera
// zoom, flashlight charge, and how overlapping effects leave the rocket.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/automation/FieldReader.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "rocket/PowerUpRoutines.h"
#include "rocket/RocketHud.h"
#include "support/GameSceneFixture.h"
#include "support/PowerUpSceneBuilder.h"

namespace starlift::test {
namespace {

using sl::FieldReader;

constexpr double kFrame = 1.0 / 60.0;

// The fixture keeps pointers to the current rocket, sphere and camera so that the helpers and the
// lambdas in the case tables can read them. Rocket() has to come before Field() and
// RootCollidersOn(), which dereference `rocket` unchecked.
class PowerUpEffectsTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // A run that ends loads scene 2, so an empty one is registered for the tests that call
    // GameOver.
    sl::SceneManager::Register(2, "game over", [](sl::Scene&) {});
    camera = &BuildMainCamera(scene(), 45.0f);
  }
  // The frame run here finishes the rocket's set-up before the caller gets it. Values a test
  // writes afterwards, such as boost, therefore stay; set-up would put boost back to 1.
  RocketFly& Rocket(const RocketSettings& settings = {}) {
    rocket = &BuildRocket(scene(), settings);
    sphere = &AddShieldSphere(*rocket);
    Frames(1);  // set-up: the HUD, the camera
    return *rocket;
  }
  /// Runs whole 60 Hz frames for about `seconds` of game time.
  void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
  bool Field(const char* name) { return FieldReader::Read(*rocket)[name].get<bool>(); }
  // Looks only at the collider found on the rocket's own object, not at those of its parts. The
  // tests that ask build the rocket with `withBody`.
  bool RootCollidersOn() { return rocket->GetComponent<sl::Collider>()->enabled; }

  sl::Camera* camera = nullptr;
  RocketFly* rocket = nullptr;
  sl::GameObject* sphere = nullptr;
};

// --- durations ---

struct DurationCase {
  const char* what;
  float resourceTime;
  int frames;  // at 60 Hz
  std::function<void(RocketFly&)> start;
  // Takes no rocket because the lambdas read the fixture's pointers when called, and these change
  // with each case's new rocket.
  std::function<bool()> running;
};

// The frame counts follow from the base times at 60 Hz. Freeze lasts 10 s and shield 7 s, both
// multiplied by resourceTime: 10 * 3 * 60 = 1800 and 7 * 3 * 60 = 1260. Brake lasts 4 s divided by
// it, 4 / 3 * 60 = 80, and the jump keeps its 2 s, or 120 frames.
TEST_F(PowerUpEffectsTest, EachEffectLastsItsTimeScaledByResourceTime) {
  auto brake = [](RocketFly& r) { r.Break(); };
  // The default speed is 2 and a brake halves it to 1, so anything below 2 means the brake still
  // holds.
  auto braking = [this] { return rocket->speed < 2.0f; };
  auto freeze = [](RocketFly& r) { r.Freeze(); };
  auto frozen = [this] { return Field("isFuelFreeze"); };
  auto shield = [](RocketFly& r) { r.Shield(); };
  auto shielded = [this] { return rocket->isShieldActive && sphere->activeSelf(); };
  auto jump = [](RocketFly& r) { r.HyperJump(); };
  auto jumping = [this] { return rocket->speed == PowerUpRoutines::kJumpSpeed; };
  const DurationCase cases[] = {
      {"brake", 1.0f, 240, brake, braking},
      {"brake ends sooner", 3.0f, 80, brake, braking},  // 4 / 3 s
      {"freeze", 1.0f, 600, freeze, frozen},
      {"freeze", 3.0f, 1800, freeze, frozen},
      {"shield", 1.0f, 420, shield, shielded},
      {"shield", 3.0f, 1260, shield, shielded},
      {"jump is not scaled", 3.0f, 120, jump, jumping},
  };
  for (const DurationCase& c : cases) {
    Restart();
    c.start(Rocket({.resourceTime = c.resourceTime}));
    EXPECT_TRUE(c.running()) << c.what;
    // Stopping one frame short and then taking that frame pins the end exactly: an effect that
    // ends a frame early or late fails one of the two checks.
    Frames(c.frames - 1);
    EXPECT_TRUE(c.running()) << c.what << " x" << c.resourceTime;
    Frames(1);
    EXPECT_FALSE(c.running()) << c.what << " x" << c.resourceTime;
  }
}

// --- brake ---

TEST_F(PowerUpEffectsTest, BrakeHalvesTheSpeedForTwoUnboostedPointsEvenAfterGameOver) {
  Rocket({.speed = 4.0f});
  // With a booster of 2 a boosted reward would come to 4, so the score of 2 below proves the
  // points bypass it.
  rocket->boost = 2;
  rocket->GameOver();
  // Sets aside the sounds of the game over, so that the check at the end hears only the brake.
  Played();
  rocket->Break();
  EXPECT_FLOAT_EQ(rocket->speed, 2.0f);
  EXPECT_EQ(rocket->score, 2);
  EXPECT_EQ(hud.labels[6]->text, "+2");
  EXPECT_TRUE(Contains(Played(), "resource"));
}

TEST_F(PowerUpEffectsTest, OverlappingRoutinesEachWriteBackWhatTheySaved) {
  // Two brakes a second apart: the rocket goes on at the speed the second one saved.
  Rocket({.speed = 4.0f});
  // Traced: at 0 s the first brake saves 4 and sets 2; at 1 s the second saves 2 and sets 1. At 4
  // s the first ends and writes 4, at 5 s the second ends and writes 2, which then stays.
  rocket->Break();
  Run(1.0);
  rocket->Break();
  EXPECT_FLOAT_EQ(rocket->speed, 1.0f);
  Run(3.0);
  EXPECT_FLOAT_EQ(rocket->speed, 4.0f);
  Run(1.0);
  EXPECT_FLOAT_EQ(rocket->speed, 2.0f);

  // A brake ending in the middle of a hyper jump: its speed comes back mid-jump, and the
  // jump then restores the halved speed it saved.
  Restart();
  Rocket({.speed = 4.0f, .withBody = true}).Break();
  Run(3.0);
  // The brake has a second left here. The jump saves the halved speed 2, the brake writes 4 back
  // at 4 s, and the jump writes its 2 at 5 s.
  rocket->HyperJump();
  EXPECT_FLOAT_EQ(rocket->speed, PowerUpRoutines::kJumpSpeed);
  Run(1.0);
  EXPECT_FLOAT_EQ(rocket->speed, 4.0f);
  EXPECT_FALSE(RootCollidersOn()) << "still jumping";
  Run(1.0);
  EXPECT_FLOAT_EQ(rocket->speed, 2.0f);
  EXPECT_TRUE(RootCollidersOn());

  // A second shield raised while the first runs: the first one's end drops both.
  Restart();
  Rocket().Shield();
  Run(3.0);
  rocket->Shield();
  // Seven seconds after the first shield and four after the second, which by itself would have
  // lasted three more.
  Run(4.0);
  EXPECT_FALSE(rocket->isShieldActive);
  EXPECT_FALSE(sphere->activeSelf());
}

// --- freeze ---

TEST_F(PowerUpEffectsTest, FreezeHoldsTheTankBlueThenGreenUntilTheNextStep) {
  // 0.2 is under the quarter where the gauge turns red, so a blue or green gauge below can only
  // come from the freeze and not from the fuel level.
  Rocket().fuel = 0.2f;
  Steps(1);
  const float fuel = rocket->fuel;
  rocket->Freeze();
  EXPECT_EQ(hud.gauge->color, RocketHud::kFuelFrozen);
  // Just short of the 10 seconds a freeze lasts at resourceTime 1.
  Run(9.9);
  EXPECT_FLOAT_EQ(rocket->fuel, fuel);
  EXPECT_EQ(hud.gauge->color, RocketHud::kFuelFrozen);

  // The routine ends in a frame's routine phase: green until the following physics step.
  while (Field("isFuelFreeze")) Frames(1, 0.001);
  // Physics steps come before routines within a frame, so no step has yet repainted the gauge
  // since the freeze ended.
  EXPECT_EQ(hud.gauge->color, RocketHud::kFuelGreen);
  Steps(1);
  EXPECT_EQ(hud.gauge->color, RocketHud::kFuelRed);
}

// --- shield ---

TEST_F(PowerUpEffectsTest, ShieldShowsTheSphereScoresLikeAPlanetAndStartsTheFade) {
  for (int boost : {1, 2}) {
    Restart();
    // resourceTime 2 makes the 7-second shield last 14, and the clip runs at 1 / 2 = 0.5 of its
    // speed to fill that time.
    Rocket({.resourceTime = 2.0f}).boost = boost;
    Played();
    rocket->Shield();
    EXPECT_TRUE(sphere->activeSelf());
    EXPECT_TRUE(rocket->isShieldActive);
    EXPECT_EQ(rocket->score, boost);
    EXPECT_TRUE(Contains(Played(), "coin"));
    auto* clip = sphere->GetComponent<sl::Animation>();
    EXPECT_TRUE(clip->IsPlaying("Shield"));
    EXPECT_FLOAT_EQ(clip->GetClip("Shield")->speed, 0.5f) << "stretched to the shield's time";
  }
  // The fade is called by name: on the next frame the sphere turns opaque and takes its
  // first step of 1/56 (a 14-second shield), then one every quarter second.
  Frames(1);
  EXPECT_FLOAT_EQ(sphere->GetComponent<ShieldAnimation>()->time, 14.0f);
  // 14 s at four steps a second gives 56 steps. 255 * 55 / 56 is 250.4 and rounds to 250; the next
  // step gives 245.9, or 246.
  EXPECT_EQ(SphereAlpha(*sphere), std::lround(255.0f * 55.0f / 56.0f));
  Run(0.25);
  EXPECT_EQ(SphereAlpha(*sphere), std::lround(255.0f * 54.0f / 56.0f));
}

// Break is left out because it still works after the end, as the brake test shows. The untouched
// speed and the score of 0 prove that the refused calls stop before paying any points.
TEST_F(PowerUpEffectsTest, NoNewShieldFreezeOrJumpAfterGameOver) {
  Rocket().GameOver();
  rocket->Shield();
  rocket->Freeze();
  rocket->HyperJump();
  EXPECT_FALSE(rocket->isShieldActive);
  EXPECT_FALSE(sphere->activeSelf());
  EXPECT_FALSE(Field("isFuelFreeze"));
  EXPECT_FALSE(Field("isHyperJump"));
  EXPECT_FLOAT_EQ(rocket->speed, 2.0f);
  EXPECT_EQ(rocket->score, 0);
}

// --- hyper jump ---

TEST_F(PowerUpEffectsTest, HyperJumpFliesThroughWithItsRootCollidersOffForFivePoints) {
  // 6 is one point under the score for level one, so the jump's five points cross that line.
  Rocket({.withBody = true}).score = 6;
  rocket->boost = 2;
  auto& partCollider = rocket->gameObject().children()[0]->AddComponent<sl::SphereCollider>();
  std::vector<int> levels;
  // The level is stored as int, since a uint8_t would print as a character when a check fails.
  rocket->ChangeLevelEvent += [&levels](uint8_t level) { levels.push_back(level); };
  // Raises level 0 before the jump, so that the next step is free to raise level 1.
  Steps(1);
  Played();

  rocket->HyperJump();
  EXPECT_FLOAT_EQ(rocket->speed, PowerUpRoutines::kJumpSpeed);
  EXPECT_EQ(rocket->score, 11) << "five points, not doubled by the booster";
  EXPECT_EQ(hud.labels[6]->text, "+5");
  EXPECT_TRUE(Contains(Played(), "jump"));
  EXPECT_FALSE(RootCollidersOn());
  EXPECT_TRUE(partCollider.enabled) << "colliders of the rocket's parts are left alone";
  Steps(1);
  EXPECT_EQ(levels, (std::vector<int>{0, 1})) << "11 points reach level two on the next step";

  // If it were accepted, this jump would add five points and save the jump speed as the one to
  // return to. The score of 11 and the speed of 2 at the end rule out both.
  rocket->HyperJump();  // refused during a jump
  const float y = rocket->transform().position().y;
  Steps(1);
  EXPECT_NEAR(rocket->transform().position().y, y + 100.0f, 1e-2f);

  Run(2.0);
  EXPECT_FLOAT_EQ(rocket->speed, 2.0f);
  EXPECT_EQ(rocket->score, 11);
  EXPECT_TRUE(RootCollidersOn());
  EXPECT_FALSE(Field("isHyperJump"));
}

struct ZoomCase {
  float startAngle;
  float endAngle;
};

// From 45 the view takes 30 half-degree steps to reach 60 and 15 whole ones back. From 45.5 it
// takes 29 steps up, but coming down from 60 in whole degrees it passes 46 and lands on 45, half a
// degree below its start.
TEST_F(PowerUpEffectsTest, JumpWidensTheViewHalfADegreeAFrameAndNarrowsItADegreeAFrame) {
  for (const ZoomCase& c : {ZoomCase{45.0f, 45.0f}, ZoomCase{45.5f, 45.0f}}) {
    Restart();
    camera->fieldOfView = c.startAngle;
    Rocket().HyperJump();
    std::vector<float> angles{camera->fieldOfView};
    // Long enough for everything: 120 frames of jump and about 15 of narrowing.
    for (int i = 0; i < 200; ++i) {
      Frames(1);
      angles.push_back(camera->fieldOfView);
    }
    EXPECT_FLOAT_EQ(angles.front(), c.startAngle + 0.5f) << "the first step is taken at once";
    float widest = 0.0f;
    for (size_t i = 1; i < angles.size(); ++i) {
      const float change = angles[i] - angles[i - 1];
      // Exact comparison works here because multiples of a half are exact in a float.
      EXPECT_TRUE(change == 0.0f || change == 0.5f || change == -1.0f) << change;
      widest = std::max(widest, angles[i]);
    }
    EXPECT_FLOAT_EQ(widest, 60.0f);
    EXPECT_FLOAT_EQ(angles.back(), c.endAngle) << "from " << c.startAngle;
  }
}

TEST_F(PowerUpEffectsTest, AJumpFiredWhileTheViewNarrowsStillLeavesItWhereItWas) {
  Rocket().jumpTime = 1.0f;
  rocket->HyperJump();
  Run(1.0);
  Frames(4);  // the first jump is over and its narrowing under way
  // These two checks make sure that the second jump really falls into the narrowing; outside it
  // the test would show nothing.
  ASSERT_LT(camera->fieldOfView, 60.0f);
  ASSERT_GT(camera->fieldOfView, 45.0f);
  rocket->HyperJump();
  Run(4.0);
  // The view returns to the angle from before the first jump, not to the one it had when the
  // second began.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
}

TEST_F(PowerUpEffectsTest, JumpRollsTheModelAndTheFlameEveryFrame) {
  Rocket();
  sl::GameObject& model = *rocket->gameObject().children()[0];
  rocket->HyperJump();
  Frames(30);
  const sl::Quaternion turned = model.transform().localRotation;
  // The model turns 100 degrees a second, so 30 frames, half a second, make 50.
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 100.0f * 30.0f * kFrame, 1e-2);
  // A quaternion and its negative stand for the same turn, so the sign of the axis, and of the dot
  // product below, is dropped.
  EXPECT_NEAR(std::abs(glm::axis(turned).y), 1.0f, 1e-4f) << "about the model's own Y";
  EXPECT_NEAR(std::abs(glm::dot(rocket->soploRotation, model.transform().rotation())), 1.0f, 1e-5f);

  Run(2.0);
  const sl::Quaternion after = model.transform().localRotation;
  Frames(10);
  EXPECT_EQ(model.transform().localRotation, after) << "no roll outside a jump";
}

// --- flashlight charge and the level jump ---

TEST_F(PowerUpEffectsTest, BatteriesAddToTheChargeWithoutLimit) {
  // 0.25 + 3 * 0.5 = 1.75, which is past a full charge of 1. Each battery hosts its own routine
  // and is destroyed straight after, so the charge has to be added before the routine first waits.
  Rocket().lightPower = 0.25f;
  for (int i = 0; i < 3; ++i) {
    sl::GameObject& battery = scene().CreateObject("Battery");
    battery.AddComponent<sl::Animation>().StartRoutine(rocket->AddFlashlight(0.5f));
    sl::Destroy(battery);  // the battery goes at once; the charge is already in
  }
  EXPECT_FLOAT_EQ(rocket->lightPower, 1.75f);
  EXPECT_TRUE(Contains(Played(), "resource"));
  Frames(2);
  EXPECT_FLOAT_EQ(rocket->lightPower, 1.75f);
}

TEST_F(PowerUpEffectsTest, LevelJumpIsASecondAtJumpSpeedThenTwoFaster) {
  Rocket({.withBody = true}).HyperLevelChange();
  EXPECT_FLOAT_EQ(rocket->speed, PowerUpRoutines::kJumpSpeed);
  EXPECT_FALSE(RootCollidersOn());
  Run(1.0);
  // The default speed of 2 plus 2.
  EXPECT_FLOAT_EQ(rocket->speed, 4.0f);
  EXPECT_TRUE(RootCollidersOn());
}

TEST_F(PowerUpEffectsTest, ToolsCallThePowerUpsByName) {
  using Json = sl::Operations::Json;
  // The names have to be registered before Operations::Call can find them.
  RocketFly::RegisterOperations();
  Rocket({.withBody = true});
  ASSERT_TRUE(sl::Operations::Call(*rocket, "SetAllCollidersStatus", Json::array({false})));
  EXPECT_FALSE(RootCollidersOn());
  ASSERT_TRUE(sl::Operations::Call(*rocket, "AddFlashlight", Json::array({0.5})));
  EXPECT_FLOAT_EQ(rocket->lightPower, 0.5f);
  // The routine takes its first half-degree step within the call, so no frame is needed before the
  // check.
  ASSERT_TRUE(sl::Operations::Call(*rocket, "CameraAnglePlusRoutine", Json::array({0})));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.5f);
  EXPECT_THROW(sl::Operations::Call(*rocket, "CameraAngleMinusRoutine", Json::array({"wide"})),
               std::invalid_argument);
  // Only checks that each name is found and accepts an empty argument list; the effects overlap
  // here and are not looked at.
  for (const char* name : {"Break", "Freeze", "Shield", "ShowShield", "HyperJump",
                           "HyperLevelChange", "HyperJumpRotation"})
    EXPECT_TRUE(sl::Operations::Call(*rocket, name, Json::array())) << name;
}

}  // namespace
}  // namespace starlift::test
