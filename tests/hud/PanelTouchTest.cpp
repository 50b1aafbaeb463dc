// The power-up panels in the game scene as it is built: reachable with one thumb while the
// other steers, each laid out by the panel contract.
#include "hud/BoostPanel.h"
#include "hud/FlashlightPanel.h"
#include "hud/FreezePanel.h"
#include "hud/HyperJumpPanel.h"
#include "hud/ShieldPanel.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAutomation.h"
#include "platform/ui/UiEventSystem.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

class PanelTouchTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    sl::SceneManager::LoadSceneNow(0);  // the menu fills the registry and the tuning file
    Frames(1);
    sl::SceneManager::LoadSceneNow(1);
    Frames(2);  // the rocket is made and set up; the panels find it
    rocket = scene().FindWithTag("Rocket")->GetComponent<RocketFly>();
  }
  template <class Panel>
  Panel& PanelTagged(const char* tag) {
    return *scene().FindWithTag(tag)->GetComponent<Panel>();
  }
  RocketFly* rocket = nullptr;
};

TEST_F(PanelTouchTest, APanelTapFiresWhileAnotherFingerSteers) {
  sl::GameObject& stick = *scene().FindWithTag("Joystick");
  const sl::Vector2 centre = stick.GetComponent<sl::RectTransform>()->CanvasRect().center();
  auto& events = scene().System<sl::UiEventSystem>();
  events.PointerDown(1, centre);
  events.PointerMove(1, centre + sl::Vector2(200.0f, 0.0f));
  Frames(1);
  ASSERT_GT(stick.GetComponent<sl::Joystick>()->Horizontal(), 0.5f);

  PanelTagged<ShieldPanel>("ShieldPanel").fillArea = 1.0f;
  Frames(1);
  ASSERT_TRUE(sl::UiAutomation::Click(*scene().FindWithTag("ShieldPanel")));
  Frames(1);
  EXPECT_TRUE(rocket->isShieldActive);
  EXPECT_GT(stick.GetComponent<sl::Joystick>()->Horizontal(), 0.5f) << "still held";
  events.PointerUp(1, centre);
}

TEST_F(PanelTouchTest, EveryPanelCanBeUsedAndTheBoosterIgnoresTaps) {
  PanelTagged<FreezePanel>("FreezePanel").fillArea = 1.0f;
  PanelTagged<HyperJumpPanel>("HyperJumpPanel").fillArea = 1.0f;
  rocket->lightPower = 1.0f;
  Frames(1);
  EXPECT_TRUE(sl::UiAutomation::Click(*scene().FindWithTag("FreezePanel")));
  EXPECT_TRUE(sl::UiAutomation::Click(*scene().FindWithTag("HyperJumpPanel")));
  EXPECT_TRUE(sl::UiAutomation::Click(*scene().Find("Canvas/FlashlightPanel")));
  EXPECT_FALSE(sl::UiAutomation::Click(*scene().FindWithTag("BoostPanel")));
  Frames(1);
  EXPECT_FLOAT_EQ(rocket->speed, RocketFly::kJumpSpeed);
  EXPECT_TRUE(rocket->flashlight->activeSelf());
  EXPECT_EQ(PanelTagged<FreezePanel>("FreezePanel").fillArea, 0.0f);

  // The panels' parts, as their components took them: the countdown shows while in use.
  sl::GameObject& freeze = *scene().FindWithTag("FreezePanel");
  EXPECT_TRUE(freeze.Find("Countdown")->activeSelf());
  EXPECT_FALSE(scene().FindWithTag("ShieldPanel")->Find("Countdown")->activeSelf());
  EXPECT_EQ(scene().Find("Canvas/FlashlightPanel/Status")->GetComponent<sl::Text>()->text, "on");
}

}  // namespace
}  // namespace starlift::test
