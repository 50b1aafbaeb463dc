/*
 * Checks how pointer events find a widget and what that widget then does with them. Raycast is
 * tested first, since it picks the object under a point by draw order and visibility. The later
 * tests send down, move and up events with a pointer id to buttons, a scroll view, a joystick and
 * a slider. The widget pressed keeps its pointer until release, unless a drag or a cancel takes it
 * away, so the order of events within a test matters.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace sl {
namespace {

class UiEventSystemTest : public ::testing::Test {
 protected:
  test::UiTestScene ui;

  // A button with a counter of its clicks.
  GameObject& AddButton(GameObject& parent, const std::string& name, Vector2 topLeft, int& clicks) {
    GameObject& go = test::UiTestScene::AddBox(parent, name, topLeft, {200, 140});
    // The counter is captured by reference, so the caller's int has to outlive every click on this
    // button.
    go.AddComponent<Button>().onClick += [&clicks] { ++clicks; };
    return go;
  }
};

// Boxes overlap on purpose: (150, 150) lies in both Back and Front, (350, 350) in Back and its
// child, and (10, 10) in Back, Popup and Under. Popup wins there by its canvas order of 5,
// although the Later canvas was created after it.
TEST_F(UiEventSystemTest, TheLastDrawnWidgetUnderThePointerIsHit) {
  GameObject& back = ui.AddBox("Back", {0, 0}, {500, 500});
  GameObject& front = ui.AddBox("Front", {100, 100}, {200, 200});
  GameObject& child = test::UiTestScene::AddBox(back, "ChildOfBack", {300, 300}, {100, 100});
  // A canvas with a higher order covers the ones after it in the hierarchy.
  GameObject& overlay = test::UiTestScene::MakeCanvas(ui.scene, "Overlay", 5);
  GameObject& popup = test::UiTestScene::AddBox(overlay, "Popup", {0, 0}, {50, 50});
  GameObject& later = test::UiTestScene::MakeCanvas(ui.scene, "Later", 0);
  test::UiTestScene::AddBox(later, "Under", {0, 0}, {50, 50});

  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, {150, 150}), &front);  // a later sibling wins
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, {350, 350}), &child);  // a child wins over its parent
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, {450, 50}), &back);
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, {10, 10}), &popup);
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, {900, 900}), nullptr);
}

// Each way of letting a tap through is tried on Front alone, and undone before the next where it
// would hide the result. Back being hit shows that Front was passed over.
TEST_F(UiEventSystemTest, HiddenDisabledAndNonTargetWidgetsLetTapsThrough) {
  GameObject& back = ui.AddBox("Back", {0, 0}, {500, 500});
  GameObject& front = ui.AddBox("Front", {0, 0}, {500, 500});
  const Vector2 p{250, 250};

  front.SetActive(false);
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, p), &back);
  front.SetActive(true);
  front.GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, p), &back);
  front.GetComponent<Image>()->SetEnabled(true);
  front.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, p), &back);
  // A label on top does not take taps by default.
  ui.canvas.CreateChild("Label").AddComponent<Text>();
  // The label is the canvas's newest child, hence last in the list. Stretched over the whole
  // canvas it covers the point, so a hit on Back shows the label was ignored and not merely
  // missed.
  ui.canvas.children().back()->AddComponent<RectTransform>().Stretch();
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, p), &back);
  // Switching off the canvas hides its whole subtree, although Back itself is still active.
  ui.canvas.SetActive(false);
  EXPECT_EQ(UiEventSystem::Raycast(ui.scene, p), nullptr);
}

// Both buttons share the box from (100, 100) to (300, 240), so each press inside it also tests
// that the lower one stays untouched.
TEST_F(UiEventSystemTest, AButtonClicksOnlyWhenReleasedOverIt) {
  int clicks = 0, lowerClicks = 0;
  GameObject& lower = AddButton(ui.canvas, "Lower", {100, 100}, lowerClicks);
  GameObject& button = AddButton(ui.canvas, "Upper", {100, 100}, clicks);
  const Vector2 on{200, 170}, off{700, 900};

  ui.Tap(1, on);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lowerClicks, 0);  // the covered button gets nothing

  ui.events().PointerDown(1, on);
  // The pressed state is set on the way down and must be gone after the release, even when that
  // release happens elsewhere.
  EXPECT_TRUE(button.GetComponent<Button>()->pressed());
  ui.events().PointerMove(1, off);
  ui.events().PointerUp(1, off);
  EXPECT_EQ(clicks, 1);  // dragged off: no click
  EXPECT_FALSE(button.GetComponent<Button>()->pressed());

  ui.events().PointerDown(1, off);
  ui.events().PointerUp(1, on);
  EXPECT_EQ(clicks, 1);  // pressed elsewhere: no click

  button.GetComponent<Button>()->interactable = false;
  ui.Tap(1, on);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lowerClicks, 0);  // a disabled button still covers what is below
  (void)lower;
}

// The release comes while the button is hidden. It is shown again before the checks, so a press
// that survived the hiding would be seen.
TEST_F(UiEventSystemTest, AButtonHiddenWhilePressedDoesNotClick) {
  int clicks = 0;
  GameObject& button = AddButton(ui.canvas, "B", {0, 0}, clicks);
  ui.events().PointerDown(1, {50, 50});
  button.SetActive(false);
  ui.events().PointerUp(1, {50, 50});
  button.SetActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.GetComponent<Button>()->pressed());
}

// The content is centred in the view, so its top left is at (240, 50) and the panel covers (440,
// 350) to (640, 490). The start point is the panel's middle.
TEST_F(UiEventSystemTest, DraggingAScrollViewCancelsTheTapOnItsPanel) {
  GameObject& view = ui.AddBox("View", {0, 0}, {1080, 900});
  auto& scroll = view.AddComponent<ScrollRect>();
  GameObject& content = view.CreateChild("Content");
  scroll.content = content.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {600, 800});
  int clicks = 0;
  AddButton(content, "Panel", {200, 300}, clicks);  // a tappable panel inside the content
  const Vector2 start{540, 420};

  ui.Tap(1, start);
  EXPECT_EQ(clicks, 1);  // a tap still reaches the panel's button

  ui.events().PointerDown(1, start);
  // Half the threshold is still a tap, so the content must not move at all.
  ui.events().PointerMove(1, start + Vector2(UiEventSystem::kDragThreshold / 2, 0));
  EXPECT_EQ(content.GetComponent<RectTransform>()->anchoredPosition.x, 0.0f);  // not yet a drag
  ui.events().PointerMove(1, start + Vector2(-100, 0));
  EXPECT_TRUE(scroll.dragging());
  // Once the drag begins, the content has moved by the whole distance from the press, with no
  // threshold taken off.
  EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->anchoredPosition.x, -100.0f);
  // The panel has moved along with the content and now spans 340 to 540 across, so this release at
  // x 440 is still over it. The click is missing because the drag took the pointer, not because
  // the finger left the button.
  ui.events().PointerUp(1, start + Vector2(-100, 0));
  EXPECT_EQ(clicks, 1);  // the drag took the pointer: no tap
  EXPECT_FALSE(scroll.dragging());
}

// Pointer ids keep the fingers apart: 1 holds the stick throughout, while 2 taps and slides
// elsewhere.
TEST_F(UiEventSystemTest, OneFingerSteersWhileAnotherTapsAPanel) {
  GameObject& stick = ui.AddBox("Joystick", {48, 1512}, {360, 360});
  auto& joystick = stick.AddComponent<Joystick>();
  GameObject& knob = test::UiTestScene::AddBox(stick, "Knob", {0, 0}, {140, 140});
  joystick.knob = knob.GetComponent<RectTransform>();
  int clicks = 0;
  AddButton(ui.canvas, "ShieldPanel", {832, 1500}, clicks);
  const Vector2 centre{228, 1692};

  ui.events().PointerDown(1, centre);
  ui.events().PointerMove(1, centre + Vector2(110, 0));  // radius (360 - 140) / 2 = 110
  EXPECT_FLOAT_EQ(joystick.Horizontal(), 1.0f);

  ui.Tap(2, {900, 1550});
  EXPECT_EQ(clicks, 1);
  // Pressed on the panel, the second finger stays tied to it, so crossing the stick neither steers
  // nor releases it.
  ui.events().PointerDown(2, {900, 1550});
  ui.events().PointerMove(2, {300, 1700});  // the second finger sliding over the stick
  ui.events().PointerUp(2, {300, 1700});
  EXPECT_FLOAT_EQ(joystick.Horizontal(), 1.0f);  // still the first finger's
  EXPECT_TRUE(joystick.held());

  ui.events().PointerMove(1, centre + Vector2(0, -55));
  EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.0f);
  // 55 of the 110 units of travel, and up on screen counts as positive.
  EXPECT_FLOAT_EQ(joystick.Vertical(), 0.5f);
  ui.events().PointerUp(1, centre + Vector2(0, -55));
  EXPECT_FALSE(joystick.held());
  EXPECT_EQ(joystick.Vertical(), 0.0f);
}

// Both pointers are down on the same button when all are cancelled. The late release of pointer 1
// then has no press to complete, so it must not click.
TEST_F(UiEventSystemTest, CancellingPointersReleasesWithoutClicking) {
  int clicks = 0;
  GameObject& button = AddButton(ui.canvas, "B", {0, 0}, clicks);
  ui.events().PointerDown(1, {50, 50});
  ui.events().PointerDown(2, {60, 60});
  ui.events().CancelAll();
  ui.events().PointerUp(1, {50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.GetComponent<Button>()->pressed());
  EXPECT_FALSE(ui.events().IsDown(2));
}

// The track runs from x 100 to 500, so a finger at 200 is (200 - 100) / 400 = 0.25 of the way,
// which is 25 on a scale up to 100. At 300 it reads 50, and 700 is clamped to 100.
TEST_F(UiEventSystemTest, ASliderFollowsTheFingerAndSaysOnceWhenItIsLetGo) {
  GameObject& track = test::UiTestScene::AddBox(ui.canvas, "Volume", {100, 500}, {400, 60});
  auto& slider = track.AddComponent<Slider>();
  slider.maxValue = 100.0f;
  slider.wholeNumbers = true;
  std::vector<float> changes, releases;
  slider.onValueChanged += [&](float v) { changes.push_back(v); };
  slider.onRelease += [&](float v) { releases.push_back(v); };
  ui.Frame();

  ui.events().PointerDown(1, {200, 530});  // a quarter of the way
  ui.events().PointerMove(1, {300, 530});
  ui.events().PointerMove(1, {700, 530});  // past the end: held at the maximum
  EXPECT_TRUE(releases.empty()) << "nothing until the finger lifts";
  ui.events().PointerUp(1, {700, 530});
  EXPECT_EQ(changes, (std::vector<float>{25.0f, 50.0f, 100.0f}));
  EXPECT_EQ(releases, (std::vector<float>{100.0f}));

  // A tap at the track's left end sets the value to 0 and reports one more release, so no move is
  // needed in between.
  ui.Tap(2, {100, 530});
  EXPECT_EQ(releases, (std::vector<float>{100.0f, 0.0f}));
  slider.SetValue(40.0f);  // set by code: a change, not a release
  EXPECT_EQ(releases.size(), 2u);
}

}  // namespace
}  // namespace sl
