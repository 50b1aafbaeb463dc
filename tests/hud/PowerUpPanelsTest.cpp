// The shield, freeze, hyper-jump and booster panels: their stock and count, the tap that
// spends a charge, the countdown and its step counts, and the booster that fires itself.
#include <functional>
#include <string>

#include "hud/BoostPanel.h"
#include "hud/FreezePanel.h"
#include "hud/HyperJumpPanel.h"
#include "hud/ShieldPanel.h"
#include "platform/automation/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "support/GameSceneFixture.h"
#include "support/PowerUpSceneBuilder.h"

namespace starlift::test {
namespace {

using sl::FieldReader;

// Sets stock on one panel at a time beside a freshly built rocket, taps or waits, and compares the
// panel's parts with the rocket's state. Stock is written straight to fillArea, and a frame must
// run before the panel shows it or knows the rocket. A tap spends a charge at once, while the
// effect on the rocket is read a frame later. Time is counted in whole frames, so the tests can
// stand on the last frame of a countdown and then step over its end. Tests that loop over a table
// restart the engine and rebuild camera, rocket and panel for each case.
constexpr int kQuarter = 15;  // frames of 1/60 s in a countdown step

class PowerUpPanelsTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The builder does nothing, so a load of scene 2 during a test yields an empty scene.
    sl::SceneManager::Register(2, "game over", [](sl::Scene&) {});
    BuildMainCamera(scene(), 45.0f);
  }
  // SetUp makes no rocket; a test calls this itself, and again after Restart, so that the pointer
  // refers to the current scene. The argument scales the effect times, as the countdown table
  // shows.
  RocketFly& Rocket(float resourceTime = 1.0f) {
    rocket = &BuildRocket(scene(), {.resourceTime = resourceTime});
    AddShieldSphere(*rocket);
    return *rocket;
  }
  // Reads the running state by field name through the reader, so renaming the panel's field means
  // changing this string too.
  static bool Active(sl::Component& panel) {
    return FieldReader::Read(panel)["isActive"].get<bool>();
  }

  RocketFly* rocket = nullptr;
  TestPanel parts;
};

struct StockCase {
  float stock;
  const char* count;
  bool fires;
  const char* countAfter;
};

// The stock is a plain number in which each whole unit is one charge. With 2.5 the image keeps
// fillAmount 2.5 but draws as 1, and the label reads 2; the tap leaves 1.5 and the label 1. With
// 0.75 nothing fires and the stock stays as it was.
TEST_F(PowerUpPanelsTest, StockShowsWholeChargesAndATapSpendsOne) {
  const StockCase cases[] = {
      {0.75f, "", false, ""},  // three hyper-jump pick-ups: not yet a charge
      {1.0f, "1", true, ""},
      {2.5f, "2", true, "1"},  // the image is full, and half a charge waits
  };
  for (const StockCase& c : cases) {
    Restart();
    BuildMainCamera(scene(), 45.0f);
    Rocket();
    ShieldPanel& panel = BuildPanel<ShieldPanel>(scene(), "ShieldPanel", &parts);
    panel.fillArea = c.stock;
    Frames(1);
    EXPECT_FLOAT_EQ(parts.stock->fillAmount, c.stock);
    EXPECT_FLOAT_EQ(parts.stock->shownFill(), std::min(c.stock, 1.0f));
    EXPECT_EQ(parts.label->text, c.count) << c.stock;
    EXPECT_FALSE(parts.countdown->activeSelf()) << "hidden until a use";

    panel.onButtonClick();
    Frames(1);  // the rocket's effect is called by name
    EXPECT_EQ(rocket->isShieldActive, c.fires) << c.stock;
    EXPECT_EQ(parts.countdown->activeSelf(), c.fires);
    EXPECT_FLOAT_EQ(panel.fillArea, c.fires ? c.stock - 1.0f : c.stock);
    EXPECT_EQ(parts.label->text, c.countAfter) << c.stock;
  }
}

struct CountdownCase {
  const char* panel;
  float resourceTime;
  int steps;  // quarter seconds before the panel takes the next tap
  // A function per case lets one loop build different panel classes and handle them all through
  // ChargePanel.
  std::function<ChargePanel&(sl::Scene&, TestPanel*)> build;
};

// The step count is four per second plus one: 7 s gives 29, 10 s gives 41 and 2 s gives 9. A
// resource time of 1.5 stretches the shield to 10.5 s and so to 43 steps, while the hyper jump
// keeps its 9 even at 3.0.
TEST_F(PowerUpPanelsTest, CountdownRunsOneStepMoreThanTheEffectsQuarterSeconds) {
  auto shield = [](sl::Scene& s, TestPanel* p) -> ChargePanel& {
    return BuildPanel<ShieldPanel>(s, "ShieldPanel", p);
  };
  auto freeze = [](sl::Scene& s, TestPanel* p) -> ChargePanel& {
    return BuildPanel<FreezePanel>(s, "FreezePanel", p);
  };
  auto jump = [](sl::Scene& s, TestPanel* p) -> ChargePanel& {
    return BuildPanel<HyperJumpPanel>(s, "HyperJumpPanel", p);
  };
  const CountdownCase cases[] = {
      {"shield 7 s", 1.0f, 29, shield},
      {"freeze 10 s", 1.0f, 41, freeze},
      {"shield 10.5 s", 1.5f, 43, shield},
      {"hyper jump 2 s, whatever the tuning", 3.0f, 9, jump},
  };
  for (const CountdownCase& c : cases) {
    Restart();
    BuildMainCamera(scene(), 45.0f);
    Rocket(c.resourceTime);
    ChargePanel& panel = c.build(scene(), &parts);
    // Three charges cover the whole case: the first tap leaves 2, the ignored tap must leave 2,
    // and the tap after the countdown leaves 1.
    panel.fillArea = 3.0f;
    Frames(1);
    panel.onButtonClick();
    EXPECT_FLOAT_EQ(panel.fillArea, 2.0f) << c.panel;
    // Stops one frame before the end, which for 29 steps is frame 434 of 435. The image is already
    // empty there but the panel is still busy, because of the additional step.
    Frames(c.steps * kQuarter - 1);
    panel.onButtonClick();  // ignored while the countdown runs
    EXPECT_FLOAT_EQ(panel.fillArea, 2.0f) << c.panel;
    EXPECT_TRUE(Active(panel)) << c.panel;
    EXPECT_LE(parts.countdownImage->fillAmount, 0.0f) << "empty by the last step: " << c.panel;
    Frames(1);
    EXPECT_FALSE(Active(panel)) << c.panel;
    EXPECT_FALSE(parts.countdown->activeSelf()) << c.panel;
    panel.onButtonClick();
    EXPECT_FLOAT_EQ(panel.fillArea, 1.0f) << c.panel;
  }
}

// No frame has run at the first tap, so the panel has no rocket yet and must keep its charge.
// After the game is over the rocket is known but refuses the effect; the charge is still spent, 2
// to 1, and the countdown starts.
TEST_F(PowerUpPanelsTest, TapsNeedTheRocketAndSpendTheChargeEvenWhenTheRocketDeclines) {
  Rocket();
  FreezePanel& panel = BuildPanel<FreezePanel>(scene(), "FreezePanel", &parts);
  panel.fillArea = 2.0f;
  panel.onButtonClick();  // before the panel has looked for the rocket
  EXPECT_FLOAT_EQ(panel.fillArea, 2.0f);

  Frames(1);
  rocket->GameOver();
  panel.onButtonClick();
  Frames(1);
  EXPECT_FLOAT_EQ(panel.fillArea, 1.0f);
  EXPECT_TRUE(parts.countdown->activeSelf()) << "the countdown runs out normally";
  EXPECT_FALSE(FieldReader::Read(*rocket)["isFuelFreeze"].get<bool>());
}

TEST_F(PowerUpPanelsTest, APanelMissingItsPartsSaysSoOnceAndStaysUsable) {
  Rocket();
  sl::GameObject& bare = scene().CreateObject("ShieldPanel");
  auto& panel = bare.AddComponent<ShieldPanel>();
  panel.fillArea = 1.0f;
  Frames(2);
  panel.onButtonClick();
  Frames(1);
  EXPECT_TRUE(rocket->isShieldActive);
  // The panel has run three frames and taken a tap by now, so a message repeated per frame or per
  // use would raise this count. Any other log entry in the test would raise it too.
  EXPECT_EQ(sl::Log::TakeRecent().size(), 1u);
}

// --- booster ---

TEST_F(PowerUpPanelsTest, BoosterFiresByItselfAndDoublesThePointsForItsTime) {
  Rocket();
  BoostPanel& panel = BuildPanel<BoostPanel>(scene(), "BoostPanel", &parts);
  // A text put there beforehand shows that the panel clears the label itself, not merely that it
  // started empty.
  parts.label->text = "x";
  Frames(1);
  EXPECT_EQ(parts.label->text, "") << "the count is always empty";
  EXPECT_EQ(rocket->boost, 1);

  panel.fillArea = 1.0f;
  Frames(1);
  EXPECT_EQ(rocket->boost, 2);
  EXPECT_FLOAT_EQ(panel.fillArea, 0.0f);
  EXPECT_TRUE(parts.countdown->activeSelf());
  EXPECT_FLOAT_EQ(parts.countdownImage->fillAmount, 1.0f);

  // boostTime 10: 41 quarter-second steps.
  Frames(41 * kQuarter - 1);
  EXPECT_EQ(rocket->boost, 2);
  Frames(1);
  EXPECT_EQ(rocket->boost, 1);
  EXPECT_FALSE(parts.countdown->activeSelf());
}

// The first boost alone would end after 615 frames. The second booster arrives 300 frames in and
// starts a new run of 615, so the points are still doubled 600 frames later and back to single at
// 630.
TEST_F(PowerUpPanelsTest, ABoosterTakenDuringABoostStartsItsTimeOver) {
  Rocket();
  BoostPanel& panel = BuildPanel<BoostPanel>(scene(), "BoostPanel", &parts);
  Frames(1);
  panel.fillArea = 1.0f;
  Frames(1);
  Frames(20 * kQuarter);  // five seconds in
  EXPECT_LT(parts.countdownImage->fillAmount, 0.6f);

  panel.fillArea = 1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(parts.countdownImage->fillAmount, 1.0f) << "full again";
  EXPECT_FLOAT_EQ(panel.fillArea, 0.0f);
  Frames(40 * kQuarter);
  EXPECT_EQ(rocket->boost, 2) << "still boosting 15 seconds after the first booster";
  Frames(2 * kQuarter);
  EXPECT_EQ(rocket->boost, 1);
}

}  // namespace
}  // namespace starlift::test
