// The flashlight switch: the charge it shows, switching the rocket's lamp, the drain and
// the beam that dims with the charge.
#include <vector>

#include "hud/FlashlightPanel.h"
#include "platform/core/SceneManager.h"
#include "support/GameSceneFixture.h"
#include "support/PowerUpSceneBuilder.h"

namespace starlift::test {
namespace {

constexpr int kQuarter = 15;  // frames of 1/60 s in a drain step

class FlashlightPanelTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    rocket = &BuildRocket(scene());
    beam = &AddFlashlight(*rocket);
    beam->intensity = 0.7f;
    panel = &BuildPanel<FlashlightPanel>(scene(), "FlashlightPanel", &parts, false);
    Frames(1);  // the panel finds the rocket and its lamp
  }
  bool LampOn() const { return rocket->flashlight->activeSelf(); }

  RocketFly* rocket = nullptr;
  sl::Light* beam = nullptr;
  FlashlightPanel* panel = nullptr;
  TestPanel parts;
};

TEST_F(FlashlightPanelTest, ATapWithoutChargeDoesNothing) {
  rocket->lightPower = 0.0f;
  Frames(1);
  panel->onButtonClick();
  Frames(1);
  EXPECT_FALSE(LampOn());
  EXPECT_EQ(parts.label->text, "off");
}

TEST_F(FlashlightPanelTest, AFullChargeLastsTheFlashlightTimeThenTheLampGoesOff) {
  rocket->lightPower = 1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(parts.stock->fillAmount, 1.0f);
  panel->onButtonClick();
  Frames(1);
  EXPECT_TRUE(LampOn());
  EXPECT_EQ(parts.label->text, "on");
  EXPECT_NEAR(rocket->lightPower, 1.0f - 1.0f / 60.0f, 1e-5f) << "a sixtieth per quarter second";

  Frames(59 * kQuarter - 2);  // 15 seconds, less the last step
  EXPECT_TRUE(LampOn());
  Frames(2 * kQuarter + 5);  // past the step that takes the charge below 0, and the next
  EXPECT_FALSE(LampOn());
  EXPECT_LT(rocket->lightPower, 0.0f);
  EXPECT_GT(rocket->lightPower, -1.0f / 60.0f - 1e-5f);
  EXPECT_EQ(parts.label->text, "off");
}

TEST_F(FlashlightPanelTest, TheBeamFollowsTheChargeBetweenAQuarterAndFull) {
  const float charges[] = {1.5f, 1.0f, 0.6f, 0.25f, 0.2f, 0.05f};
  const float beams[] = {0.7f, 1.0f, 0.6f, 0.25f, 0.25f, 0.25f};
  for (size_t i = 0; i < std::size(charges); ++i) {
    rocket->lightPower = charges[i];
    Frames(1);
    EXPECT_FLOAT_EQ(beam->intensity, beams[i]) << "charge " << charges[i];
  }
}

TEST_F(FlashlightPanelTest, SwitchingOffAndOnQuicklyLeavesOneDrain) {
  rocket->lightPower = 1.0f;
  Frames(1);
  panel->onButtonClick();  // on: the first step is taken at once
  Frames(5);
  panel->onButtonClick();  // off
  EXPECT_FALSE(LampOn());
  panel->onButtonClick();  // and on again before the first drain's next step
  EXPECT_TRUE(LampOn());
  Frames(54);
  // One step of the first drain, four of the second; a leftover first drain would add three.
  EXPECT_NEAR(rocket->lightPower, 1.0f - 5.0f / 60.0f, 1e-5f);
  EXPECT_TRUE(LampOn());
}

}  // namespace
}  // namespace starlift::test
