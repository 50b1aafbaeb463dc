// The power-up panels in the game scene as it is built: reachable with one thumb while the
// other steers, each laid out by the panel contract.
#include "content/PanelLook.h"
#include "hud/BoostPanel.h"
#include "hud/FlashlightPanel.h"
#include "hud/FreezePanel.h"
#include "hud/HyperJumpPanel.h"
#include "hud/ShieldPanel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "rocket/PowerUpRoutines.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

// Loads the menu and then the game scene, and taps the power-up panels there as a player would. A
// test puts charge into a panel's fillArea or the rocket's lightPower, lets a frame pass so that
// the panels take it in, taps through UiAutomation, and reads the result from the rocket and the
// panel's parts after another frame. The rocket pointer is looked up last in SetUp, because the
// rocket exists only once the game scene has run.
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
    // Both lookups are dereferenced without a check, so the tag must be in the loaded scene and
    // its object must carry a Panel component.
    return *scene().FindWithTag(tag)->GetComponent<Panel>();
  }
  RocketFly* rocket = nullptr;
};

TEST_F(PanelTouchTest, APanelTapFiresWhileAnotherFingerSteers) {
  sl::GameObject& stick = *scene().FindWithTag("Joystick");
  const sl::Vector2 centre = stick.GetComponent<sl::RectTransform>()->CanvasRect().center();
  auto& events = scene().System<sl::UiEventSystem>();
  events.PointerDown(1, centre);
  // Finger 1 goes down at the stick's centre and moves 200 units right, past half deflection. It
  // stays down through the panel tap and is lifted only after the stick has been read again.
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
  // The booster is the one panel where the click finds nothing to press, so UiAutomation reports
  // false.
  EXPECT_FALSE(sl::UiAutomation::Click(*scene().FindWithTag("BoostPanel")));
  Frames(1);
  EXPECT_FLOAT_EQ(rocket->speed, PowerUpRoutines::kJumpSpeed);
  EXPECT_TRUE(rocket->flashlight->activeSelf());
  // The tap spends the whole charge, from 1 to 0. The countdown below shows the freeze running,
  // while the shield, which was not tapped, keeps its own hidden.
  EXPECT_EQ(PanelTagged<FreezePanel>("FreezePanel").fillArea, 0.0f);

  // The panels' parts, as their components took them: the countdown shows while in use.
  sl::GameObject& freeze = *scene().FindWithTag("FreezePanel");
  EXPECT_TRUE(freeze.Find("Countdown")->activeSelf());
  EXPECT_FALSE(scene().FindWithTag("ShieldPanel")->Find("Countdown")->activeSelf());
  EXPECT_EQ(scene().Find("Canvas/FlashlightPanel/Status")->GetComponent<sl::Text>()->text, "on");
}

TEST_F(PanelTouchTest, PanelsShowTheirChargesLitOrDimAndAnEmptyOneShakesAtATap) {
  PanelTagged<ShieldPanel>("ShieldPanel").fillArea = 2.5f;
  PanelTagged<HyperJumpPanel>("HyperJumpPanel").fillArea = 0.75f;
  rocket->lightPower = 1.5f;
  Frames(2);
  struct Case {
    const char* path;
    bool lit;
    const char* badge;  // "" when no badge shows
  };
  // A panel is lit from one whole charge on, and its badge shows the whole part: 2.5 gives 2 and
  // 1.5 gives 1. At 0.75 it stays dim without a badge, like the two panels that were given
  // nothing.
  const Case cases[] = {
      {"Canvas/ShieldPanel", true, "2"},
      {"Canvas/HyperJumpPanel", false, ""},  // three quarters of a charge
      {"Canvas/FreezePanel", false, ""},
      {"Canvas/BoostPanel", false, ""},
      {"Canvas/FlashlightPanel", true, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    sl::GameObject& panel = *scene().Find(c.path);
    const PanelLook& look = *panel.GetComponent<PanelLook>();
    EXPECT_EQ(look.Lit(), c.lit);
    EXPECT_EQ(look.icon->color, c.lit ? PanelLook::kLitIcon : PanelLook::kDimIcon);
    EXPECT_EQ(look.badge->enabled, *c.badge != '\0');
    EXPECT_EQ(panel.Find("Badge/Count")->GetComponent<sl::Text>()->text, c.badge);
  }

  // A tap on the empty freeze panel: the icon shakes, nothing else happens, no sound.
  sl::AudioSystem::TakePlayedNames();
  auto& freeze = *scene().FindWithTag("FreezePanel")->GetComponent<PanelLook>();
  const sl::Vector2 rest = freeze.icon->GetComponent<sl::RectTransform>()->anchoredPosition;
  // The click itself succeeds even with no charge: the panel takes the tap and answers it with the
  // shake.
  ASSERT_TRUE(sl::UiAutomation::Click(freeze.gameObject()));
  float widest = 0.0f;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    // Keeps the largest offset over eight frames, because a shaking icon can pass close to its
    // rest position and a single frame might show almost no movement.
    widest = std::max(widest, std::abs(freeze.icon->GetComponent<sl::RectTransform>()->anchoredPosition.x - rest.x));
  }
  EXPECT_GT(widest, 4.0f);
  EXPECT_TRUE(sl::AudioSystem::TakePlayedNames().empty());
  EXPECT_FALSE(freeze.gameObject().Find("Countdown")->activeSelf());
  Frames(30);
  EXPECT_FALSE(freeze.shaking());
  EXPECT_EQ(freeze.icon->GetComponent<sl::RectTransform>()->anchoredPosition, rest);

  // A tap that fires does not shake.
  auto& shield = *scene().FindWithTag("ShieldPanel")->GetComponent<PanelLook>();
  // The shield still holds the 2.5 charges set at the start, so this tap has something to spend.
  ASSERT_TRUE(sl::UiAutomation::Click(shield.gameObject()));
  Frames(1);
  EXPECT_FALSE(shield.shaking());
  EXPECT_TRUE(rocket->isShieldActive);
}

}  // namespace
}  // namespace starlift::test
