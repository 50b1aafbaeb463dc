/*
 * Checks that finger, keys and automation override all steer through one pair of axes, with the
 * override ahead of the finger and the finger ahead of the keys. The conversion from offset to
 * axes is tested on its own first. The fixture then builds a stick with a knob, sends touches
 * through the scene's event system and keys through Input, and reads back the axes and the knob's
 * place. Key state and the override are static, so they are cleared around each test.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestScene.h"

namespace sl {
namespace {

// The offset is divided by the radius, limited to length 1, and y is flipped. For {300, 400} over
// 100 that gives (3, 4), of length 5, which shrinks to (0.6, 0.8) and comes out as (0.6, -0.8).
TEST(JoystickAxes, AreTheOffsetOverTheRadiusClampedToIt) {
  struct Case { Vector2 offset; float radius; Vector2 axes; };
  const Case cases[] = {
      {{0, 0}, 110, {0, 0}},
      {{55, 0}, 110, {0.5f, 0}},
      {{0, -55}, 110, {0, 0.5f}},     // up on screen is positive
      {{0, 110}, 110, {0, -1}},
      {{330, 0}, 110, {1, 0}},        // past the rim: held at the rim
      {{300, 400}, 100, {0.6f, -0.8f}},
      {{50, 50}, 0, {0, 0}},          // no travel: no steering
  };
  for (const Case& c : cases) {
    const Vector2 a = Joystick::AxesFromOffset(c.offset, c.radius);
    EXPECT_NEAR(a.x, c.axes.x, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(a.y, c.axes.y, 1e-5f) << c.offset.x << "," << c.offset.y;
  }
}

class JoystickTest : public ::testing::Test {
 protected:
  // The knob is assigned before the first frame runs. Its travel is half the difference of the two
  // boxes, (360 - 140) / 2 = 110 units.
  void SetUp() override {
    Input::Reset();
    GameObject& stick = ui.AddBox("Joystick", {48, 1512}, {360, 360});
    joystick = &stick.AddComponent<Joystick>();
    knob = &test::UiTestScene::AddBox(stick, "Knob", {0, 0}, {140, 140});
    joystick->knob = knob->GetComponent<RectTransform>();
    ui.Frame();
  }
  void TearDown() override {
    Joystick::ClearAxesOverride();
    Input::Reset();
  }
  void Key(InputKey key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    Input::Dispatch(ui.scene, e);
  }

  test::UiTestScene ui;
  Joystick* joystick = nullptr;
  GameObject* knob = nullptr;
  // Middle of the stick's box: 48 + 180 and 1512 + 180.
  const Vector2 centre{228, 1692};
};

TEST_F(JoystickTest, TheKnobFollowsTheFingerWithinItsRadiusAndReturnsOnRelease) {
  ui.events().PointerDown(1, centre + Vector2(-100, 0));  // pressed near the rim, dragged far out
  ui.events().PointerMove(1, centre + Vector2(-1000, 0));
  EXPECT_FLOAT_EQ(joystick->Horizontal(), -1.0f);
  const UiRect k = knob->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_FLOAT_EQ(k.center().x, centre.x - 110.0f);  // knob stops at the travel radius
  EXPECT_FLOAT_EQ(k.center().y, centre.y);

  ui.events().PointerUp(1, centre + Vector2(-1000, 0));
  EXPECT_EQ(joystick->axes(), Vector2(0.0f));
  EXPECT_EQ(knob->GetComponent<RectTransform>()->CanvasRect().center(), centre);
}

TEST_F(JoystickTest, KeysSteerWhenNoFingerHoldsTheStick) {
  Key(InputKey::Right, true);
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
  // Right and W together make (1, 1), which is scaled back to length 1, so each axis reads 0.7071.
  Key(InputKey::W, true);  // a diagonal is no faster than the stick's rim
  EXPECT_NEAR(joystick->Horizontal(), 0.7071f, 1e-4f);
  EXPECT_NEAR(joystick->Vertical(), 0.7071f, 1e-4f);
  ui.Frame();
  // 0.7071 of the 110 unit travel is 77.78, subtracted because up on screen is a smaller y.
  EXPECT_NEAR(knob->GetComponent<RectTransform>()->CanvasRect().center().y, centre.y - 77.78f, 0.01f);

  ui.events().PointerDown(1, centre + Vector2(0, 55));
  EXPECT_EQ(joystick->axes(), Vector2(0.0f, -0.5f));  // the finger wins
  ui.events().PointerUp(1, centre);
  // Both keys are still down after the finger lifts, so the axes return to zero only once they are
  // released too.
  Key(InputKey::Right, false);
  Key(InputKey::W, false);
  EXPECT_EQ(joystick->axes(), Vector2(0.0f));
}

TEST_F(JoystickTest, TheAutomationOverrideBeatsFingersAndKeys) {
  // Each axis is clamped on its own: -3 becomes -1 while 0.25 stays, where scaling by length would
  // have shrunk both.
  Joystick::SetAxesOverride(0.25f, -3.0f);
  ui.events().PointerDown(1, centre + Vector2(110, 0));
  Key(InputKey::Left, true);
  EXPECT_EQ(joystick->axes(), Vector2(0.25f, -1.0f));
  Joystick::ClearAxesOverride();
  // The finger and the Left key are both still held here, so clearing the override uncovers the
  // finger's full right, not the key's left.
  EXPECT_EQ(joystick->axes(), Vector2(1.0f, 0.0f));
}

}  // namespace
}  // namespace sl
