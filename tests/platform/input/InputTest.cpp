/*
 * Feeds events to Input and checks what the game can read after one input step: requests, steering
 * axes, focus and taps on buttons. Most tests hand events straight to Input::Feed through Frame,
 * while the last pushes keys into SDL's queue and lets the input step collect them. Input's state
 * is global and outlives a test, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestScene.h"

namespace sl {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    Input::Reset();
    // The focus flag lives in Application, not in Input, and a test that loses focus could
    // otherwise leave it false for the next one.
    Application::hasFocus = true;
  }

  static InputEvent Event(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
  }
  static InputEvent Key(InputKey key, bool down) {
    InputEvent e = Event(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
    e.key = key;
    return e;
  }
  static InputEvent Stick(int device, Vector2 value) {
    InputEvent e = Event(InputEvent::Type::GamepadStick);
    e.device = device;
    e.stick = value;
    return e;
  }
  static InputEvent Mouse(InputEvent::Type type, Vector2 pixel, Vector2 window) {
    InputEvent e = Event(type);
    e.position = pixel;
    e.screenSize = window;
    return e;
  }
  // One frame's input step with these events.
  void Frame(std::initializer_list<InputEvent> events) {
    // Feeds all the events before the single ProcessFrame call, so a press and its release in one
    // list fall into the same frame.
    for (const InputEvent& e : events) Input::Feed(e);
    Input::ProcessFrame(ui.scene);
  }

  test::UiTestScene ui;
};

TEST_F(InputTest, RequestsLastOneFrame) {
  struct Case { InputEvent event; bool pause, back, submit, fullscreen; };
  const Case cases[] = {
      {Key(InputKey::Escape, true), true, true, false, false},  // each screen takes the one it uses
      {Key(InputKey::Enter, true), false, false, true, false},
      {Key(InputKey::F11, true), false, false, false, true},
      {Event(InputEvent::Type::GamepadPause), true, false, false, false},
      {Event(InputEvent::Type::GamepadBack), false, true, false, false},
      {Event(InputEvent::Type::GamepadSubmit), false, false, true, false},
  };
  for (const Case& c : cases) {
    Frame({c.event});
    EXPECT_EQ(Input::pauseRequested(), c.pause) << static_cast<int>(c.event.type);
    EXPECT_EQ(Input::backRequested(), c.back) << static_cast<int>(c.event.type);
    EXPECT_EQ(Input::submitRequested(), c.submit) << static_cast<int>(c.event.type);
    EXPECT_EQ(Input::fullscreenRequested(), c.fullscreen) << static_cast<int>(c.event.type);
    Frame({});  // the key may still be held, but it asked only once
    EXPECT_FALSE(Input::pauseRequested() || Input::backRequested() || Input::submitRequested() ||
                 Input::fullscreenRequested());
    // No release was sent for the keys, so the reset lets go of them before the next case.
    Input::Reset();
  }
}

TEST_F(InputTest, KeysAndGamepadSticksShareTheSteeringAxes) {
  // Two keys for the same direction count once: the axis reads -1, not -2.
  Frame({Key(InputKey::A, true), Key(InputKey::Left, true)});
  EXPECT_EQ(Input::axes(), Vector2(-1.0f, 0.0f));
  Frame({Key(InputKey::A, false)});
  EXPECT_EQ(Input::axes(), Vector2(-1.0f, 0.0f));  // the arrow is still held
  // The stick's length is about 0.14, small enough to count as rest once both keys are up.
  Frame({Key(InputKey::Left, false), Stick(0, {0.1f, 0.1f})});
  EXPECT_EQ(Input::axes(), Vector2(0.0f));  // inside the dead zone
  Frame({Stick(0, {0.0f, 0.6f})});
  EXPECT_FLOAT_EQ(Input::axes().y, 0.6f);
  Frame({Stick(1, {0.05f, 0.0f})});
  EXPECT_FLOAT_EQ(Input::axes().y, 0.6f);  // a second pad at rest does not take over
  // A pad that is unplugged sends no centring event, so its removal has to clear the 0.6 it left
  // behind.
  Frame({Event(InputEvent::Type::GamepadRemoved)});
  EXPECT_EQ(Input::axes(), Vector2(0.0f));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverythingHeld) {
  int clicks = 0;
  // Covers the whole canvas, so the press at (100, 100) is certain to land on it and only the loss
  // of focus can prevent the tap.
  GameObject& button = ui.AddBox("Pause", {0, 0}, {1080, 1920});
  button.AddComponent<Button>().onClick += [&] { ++clicks; };
  const Vector2 window{540, 960};
  Frame({Key(InputKey::Right, true), Mouse(InputEvent::Type::PointerDown, {100, 100}, window)});
  EXPECT_TRUE(button.GetComponent<Button>()->pressed());

  Frame({Event(InputEvent::Type::FocusLost)});
  EXPECT_FALSE(Application::hasFocus);
  EXPECT_TRUE(Input::focusLost());
  EXPECT_EQ(Input::axes(), Vector2(0.0f));
  EXPECT_FALSE(button.GetComponent<Button>()->pressed());

  // The release arrives in the same frame as the returning focus, the closest it can come to
  // passing for the end of the old press.
  Frame({Event(InputEvent::Type::FocusGained), Mouse(InputEvent::Type::PointerUp, {100, 100}, window)});
  EXPECT_TRUE(Application::hasFocus);
  EXPECT_FALSE(Input::focusLost());
  EXPECT_EQ(clicks, 0);  // the release after coming back is not a tap
}

TEST_F(InputTest, PointersArePlacedOnTheCanvasWhateverTheWindowShape) {
  int clicks = 0;
  GameObject& start = ui.AddBox("Start", {440, 890}, {200, 140});  // the centre of the canvas
  start.AddComponent<Button>().onClick += [&] { ++clicks; };
  struct Case { Vector2 window, pixel; int clicks; };
  // A 1080 x 1920 canvas in a window 1080 high is scaled by 0.5625 to a width of 607.5, which
  // leaves (1920 - 607.5) / 2 = 656.25 pixels on each side. Pixel 960 is therefore the middle and
  // pixel 300 lies outside.
  const Case cases[] = {
      {{540, 960}, {270, 480}, 1},
      {{1920, 1080}, {960, 540}, 1},  // landscape: the canvas is centred
      {{1920, 1080}, {300, 540}, 0},  // in the side margin
  };
  for (const Case& c : cases) {
    clicks = 0;
    Frame({Mouse(InputEvent::Type::PointerDown, c.pixel, c.window),
           Mouse(InputEvent::Type::PointerUp, c.pixel, c.window)});
    EXPECT_EQ(clicks, c.clicks) << c.window.x << "x" << c.window.y << " at " << c.pixel.x;
  }
}

TEST_F(InputTest, KeysPushedIntoSdlsQueueTakeTheWindowsPath) {
  if (!SdlInputBackend::StartEvents()) GTEST_SKIP() << "SDL's event queue cannot start here";
  // Stops the events from a destructor, so that they are also stopped when the ASSERT below leaves
  // the test early.
  struct StopEvents {
    ~StopEvents() { SdlInputBackend::StopEvents(); }
  } stop;
  ASSERT_TRUE(SdlInputBackend::Running());
  // A press and its release in one frame still asks once.
  SdlInputBackend::PushKey(InputKey::Escape, true);
  SdlInputBackend::PushKey(InputKey::Escape, false);
  // Frame feeds nothing itself here, so whatever Input reports must have come through SDL's queue.
  Frame({});
  EXPECT_TRUE(Input::pauseRequested());
  EXPECT_TRUE(Input::backRequested());
  // A held key steers until it is let go.
  SdlInputBackend::PushKey(InputKey::D, true);
  Frame({});
  EXPECT_EQ(Input::axes(), Vector2(1.0f, 0.0f));
  EXPECT_FALSE(Input::pauseRequested());
  // No new event arrives in this frame; the axis keeps its value from the held key alone.
  Frame({});
  EXPECT_EQ(Input::axes(), Vector2(1.0f, 0.0f));
  SdlInputBackend::PushKey(InputKey::D, false);
  SdlInputBackend::PushKey(InputKey::F11, true);
  Frame({});
  EXPECT_EQ(Input::axes(), Vector2(0.0f));
  EXPECT_TRUE(Input::fullscreenRequested());
}

}  // namespace
}  // namespace sl
