// click, joystick and drag act through the UI as a finger would; key as the keyboard would.
#include "AutomationFixture.h"
#include "platform/input/Input.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace sl::test {
namespace {

// Sends input commands to a small scene and checks what reached the button, the joystick and
// Input. SetUp registers the scene's builder and loads it with the load command, so the objects
// exist and one frame has run before a test begins. The button's handler counts in clicks, which
// shows that a click went all the way through. TearDown resets UiAutomation and Input before the
// base fixture, because their state is static and a held key or axis would carry over into the
// next test.
class UiCommandsTest : public AutomationFixture {
 protected:
  void SetUp() override {
    AutomationFixture::SetUp();
    SceneManager::Register(2, "Buttons", [this](Scene& s) {
      GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      GameObject& start = Box(canvas, "StartButton", {400, 1400});
      start.AddComponent<Button>().onClick += [this] { ++clicks; };
      Box(canvas, "Label", {400, 200});
      Box(canvas, "Hidden", {0, 0}).SetActive(false);
    });
    Ok({{"cmd", "load"}, {"scene", 2}});
  }
  void TearDown() override {
    UiAutomation::Reset();
    Input::Reset();
    AutomationFixture::TearDown();
  }
  // Makes a 300 by 160 child with an image but no button, so a caller that wants something
  // clickable adds the Button itself.
  static GameObject& Box(GameObject& parent, const std::string& name, Vector2 topLeft) {
    GameObject& go = parent.CreateChild(name);
    go.AddComponent<RectTransform>().Place(Vector2(0.0f), topLeft, {300, 160});
    go.AddComponent<Image>();
    return go;
  }
  int clicks = 0;
};

TEST_F(UiCommandsTest, ClickPressesAReachableButtonByPathOrId) {
  Ok({{"cmd", "click"}, {"path", "Canvas/StartButton"}});
  EXPECT_EQ(clicks, 1);
  const uint64_t id = SceneManager::ActiveScene().Find("Canvas/StartButton")->id();
  Ok({{"cmd", "click"}, {"id", id}});
  EXPECT_EQ(clicks, 2);
  // Label has an image but no Button. Hidden is inactive, and the last request names no target at
  // all; none of the three may raise the count.
  EXPECT_NE(Error({{"cmd", "click"}, {"path", "Canvas/Label"}}).find("no button"),
            std::string::npos);
  Error({{"cmd", "click"}, {"path", "Canvas/Hidden"}});
  Error({{"cmd", "click"}});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiCommandsTest, JoystickHoldsClampedAxes) {
  // 0.5 is in range and stays; -3 is cut to the limit of -1.
  Ok({{"cmd", "joystick"}, {"h", 0.5}, {"v", -3}});
  EXPECT_EQ(Joystick::axesOverride(), Vector2(0.5f, -1.0f));
  // The v of 0 is valid on its own, but the request is refused as a whole, so v stays at -1 too.
  Error({{"cmd", "joystick"}, {"h", "left"}, {"v", 0}});
  EXPECT_EQ(Joystick::axesOverride(), Vector2(0.5f, -1.0f))
      << "a refused request holds the old axes";
}

TEST_F(UiCommandsTest, KeysArePressedAsTheKeyboardWouldOrHeldUntilLetGo) {
  Input::Install();
  // Without "down" the command presses and releases at once. The request shows up in the next
  // frame and lasts for that frame alone.
  Ok({{"cmd", "key"}, {"key", "Escape"}});
  Ok({{"cmd", "frames"}, {"n", 1}});
  EXPECT_TRUE(Input::pauseRequested()) << "a press and release in one go asks once";
  EXPECT_TRUE(Input::backRequested());
  Ok({{"cmd", "frames"}, {"n", 1}});
  EXPECT_FALSE(Input::pauseRequested());

  Ok({{"cmd", "key"}, {"key", "D"}, {"down", true}});
  Ok({{"cmd", "frames"}, {"n", 3}});
  EXPECT_EQ(Input::axes(), Vector2(1.0f, 0.0f)) << "held until let go";
  // The release and the F11 press are both sent before a single frame, which must act on both.
  Ok({{"cmd", "key"}, {"key", "D"}, {"down", false}});
  Ok({{"cmd", "key"}, {"key", "F11"}});
  Ok({{"cmd", "frames"}, {"n", 1}});
  EXPECT_EQ(Input::axes(), Vector2(0.0f));
  EXPECT_TRUE(Input::fullscreenRequested());

  EXPECT_NE(Error({{"cmd", "key"}, {"key", "Q"}}).find("Escape, F11, Enter"), std::string::npos)
      << "an unknown key names the keys there are";
  Error({{"cmd", "key"}, {"key", "Up"}, {"down", "yes"}});
  Error({{"cmd", "key"}});
  // Runs a frame so that a key pressed by one of the refused requests would show in the axes.
  Ok({{"cmd", "frames"}, {"n", 1}});
  EXPECT_EQ(Input::axes(), Vector2(0.0f)) << "a refused request presses nothing";
}

TEST_F(UiCommandsTest, DragNeedsAScrollView) {
  const uint64_t label = SceneManager::ActiveScene().Find("Canvas/Label")->id();
  // The label is not in a scroll view, and the error names the component it lacks.
  EXPECT_NE(
      Error({{"cmd", "drag"}, {"id", label}, {"dx", 300}, {"seconds", 0.5}}).find("ScrollRect"),
      std::string::npos);
  Error({{"cmd", "drag"}, {"id", label}, {"dx", 300}, {"seconds", -1}});
}

}  // namespace
}  // namespace sl::test
