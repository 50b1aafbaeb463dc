// Menus with a keyboard or a gamepad: the highlight moves over the buttons a tap could
// reach, Enter / A press it, Escape / B go back a panel.
#include <gtest/gtest.h>

#include "content/MenuScene.h"
#include "frontend/MenuNavigator.h"
#include "platform/input/Input.h"
#include "MenuFixture.h"

namespace starlift::test {
namespace {

class MenuNavigatorTest : public MenuFixture {
 protected:
  static MenuNavigator& keys() { return *At("MenuCanvas").GetComponent<MenuNavigator>(); }
  static std::string Focused() {
    const sl::Button* b = keys().focused();
    return b ? b->gameObject().path() : "";
  }
};

TEST_F(MenuNavigatorTest, ArrowsMoveTheHighlightAndEnterPressesIt) {
  OpenMenu();
  EXPECT_EQ(Focused(), "");
  Press(sl::InputKey::Down);  // the first push highlights the default button
  EXPECT_EQ(Focused(), MenuScene::kStartButton);
  EXPECT_GT(keys().focused()->transform().localScale.x, 1.0f);
  Press(sl::InputKey::S);
  EXPECT_EQ(Focused(), MenuScene::kDailyRunButton);
  Press(sl::InputKey::S);
  EXPECT_EQ(Focused(), MenuScene::kStoreButton);
  Press(sl::InputKey::Up);
  Press(sl::InputKey::Up);
  EXPECT_EQ(Focused(), MenuScene::kStartButton);
  Press(sl::InputKey::Down);
  Press(sl::InputKey::Down);
  Press(sl::InputKey::Enter);
  EXPECT_TRUE(Shown(kStorePanel));

  // Only what is on top can be reached: the hangar covers the menu's buttons.
  for (sl::Button* b : keys().Reachable()) EXPECT_EQ(b->gameObject().path().rfind(kStorePanel, 0), 0u);
  EXPECT_EQ(Focused(), "") << "the highlight does not stay on a covered button";
  EXPECT_EQ(At(MenuScene::kStoreButton).transform().localScale.x, 1.0f);

  Press(sl::InputKey::Escape);
  EXPECT_FALSE(Shown(kStorePanel));
}

TEST_F(MenuNavigatorTest, GamepadButtonsPressAndGoBack) {
  Store& hangar = OpenStore();
  Click(kTuning);  // Base is owned
  ASSERT_TRUE(Shown("MenuCanvas/TuningPanel"));
  Press(sl::InputKey::Right);  // the carousel under the shop stays where it is
  Frames(60);
  EXPECT_EQ(hangar.selectedPanID, 0);
  Feed(sl::InputEvent::Type::GamepadBack);  // the innermost panel closes first
  EXPECT_FALSE(Shown("MenuCanvas/TuningPanel"));
  EXPECT_TRUE(Shown(kStorePanel));
  Feed(sl::InputEvent::Type::GamepadBack);
  EXPECT_FALSE(Shown(kStorePanel));

  Feed(sl::InputEvent::Type::GamepadSubmit);  // highlights first
  EXPECT_EQ(Focused(), MenuScene::kStartButton);
  Feed(sl::InputEvent::Type::GamepadSubmit);
  Frames(1);
  EXPECT_EQ(sl::SceneManager::activeBuildIndex(), 1);
}

}  // namespace
}  // namespace starlift::test
