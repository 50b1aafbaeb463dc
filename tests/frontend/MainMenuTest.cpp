// The main menu: its start-up sequence, the coin label, the sound switch and its buttons.
#include <gtest/gtest.h>

#include "content/MenuScene.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "MenuFixture.h"
#include "shared/SceneIndex.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;
using Strings = std::vector<std::string>;

// Loads the menu scene, runs its first frame and compares the labels, the sound button's picture,
// the stored preferences and the clips played with what is expected. The start-up sequence runs in
// that first frame, so preferences and the designer's picture must be in place before it. Played
// also empties the list it returns, which is why tests call it to drop earlier sounds before a tap
// they want to hear.
class MainMenuTest : public MenuFixture {
 protected:
  void TearDown() override {
    // The quit request belongs to the application, not the scene, so it is cleared here even if a
    // test stops early.
    sl::Application::ResetQuit();
    MenuFixture::TearDown();
  }
  /// Builds the menu scene and gives its sound button a picture of the designer's before
  /// the menu starts; returns that picture.
  std::shared_ptr<sl::Sprite> BuildWithDesignerPicture() {
    // Loads without running a frame, which leaves room to swap the picture before the start-up
    // sequence.
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    auto designer = sl::Sprite::Generate("designer", 2, 2, [](int, int) { return sl::Color32{}; });
    SoundPicture() = designer;
    return designer;
  }
  // Returns the image's own pointer by reference, so assigning to it changes the button. Fetch it
  // again after each scene load.
  static std::shared_ptr<sl::Sprite>& SoundPicture() {
    return At(MenuScene::kSoundButton).GetComponent<sl::Image>()->sprite;
  }
};

TEST_F(MainMenuTest, FirstStartKeepsTheDesignersPictureAndWritesTheDefaults) {
  const auto designer = BuildWithDesignerPicture();
  Frames(1);
  EXPECT_EQ(SoundPicture(), designer) << "\"Sound\" is read before the defaults are written";
  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "On");
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Base");
  // The balance gets no default: the key stays absent and the label reads it as 0.
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(CaptionOf("MenuCanvas/CoinsLabel").text, "Coins: 0");
  EXPECT_EQ(sl::Files::ReadAllLines(menu().path).size(), 10u);
  EXPECT_EQ(menu().path, folder.Join("settings.JSON"));

  // The second start finds "On" stored by the first, so the designer's picture is now replaced.
  BuildWithDesignerPicture();
  Frames(1);
  EXPECT_EQ(SoundPicture(), menu().soundOnImg);
}

TEST_F(MainMenuTest, SoundSwitchFlipsOnAndOffAndLeavesOtherValuesAlone) {
  enum class Picture { On, Off, Designer };
  struct Case {
    const char* stored;
    const char* after;
    bool tap;
    Picture picture;
  };
  // The click is heard only if the sound is on after the switch: "Off" becomes "On" with a tap,
  // "On" becomes "Off" in silence. An unknown value such as "Loud" keeps both itself and the
  // designer's picture.
  const Case cases[] = {{"Off", "On", true, Picture::On},
                        {"On", "Off", false, Picture::Off},
                        {"Loud", "Loud", false, Picture::Designer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt("Base", 1);  // not a first run, which would switch the sound on
    PlayerPrefs::SetString("Sound", c.stored);
    const auto designer = BuildWithDesignerPicture();
    Frames(1);
    // Drops whatever the start-up played, so the check below hears the button alone.
    Played();
    Click(MenuScene::kSoundButton);
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), c.after);
    EXPECT_EQ(Played(), c.tap ? Strings{"tap"} : Strings{});
    const auto expected = c.picture == Picture::On    ? menu().soundOnImg
                          : c.picture == Picture::Off ? menu().soundOffImg
                                                      : designer;
    EXPECT_EQ(SoundPicture(), expected);
  }
}

TEST_F(MainMenuTest, CoinLabelFollowsTheBalanceWithinAFrame) {
  PlayerPrefs::SetInt("Coins", -50);  // a damaged store
  OpenMenu();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  EXPECT_EQ(CaptionOf("MenuCanvas/CoinsLabel").text, "Coins: 0");
  // Setting the negative balance to 0 leaves exactly one log entry.
  EXPECT_EQ(sl::Log::TakeRecent().size(), 1u);
  PlayerPrefs::SetInt("Coins", 42);
  Frames(1);
  EXPECT_EQ(CaptionOf("MenuCanvas/CoinsLabel").text, "Coins: 42");
}

TEST_F(MainMenuTest, ButtonsStartARunOpenTheStoreAndQuit) {
  OpenMenu();
  Click(MenuScene::kStoreButton);
  EXPECT_TRUE(Shown(kStorePanel));
  EXPECT_EQ(Played(), Strings{"tap"});
  Click("MenuCanvas/StorePanel/BackButton");
  EXPECT_FALSE(Shown(kStorePanel));

  Click(MenuScene::kQuitButton);
  EXPECT_TRUE(sl::Application::quitRequested());
  sl::Application::ResetQuit();

  // Drops the sounds of the back and quit buttons before the start button is checked.
  Played();
  Click(MenuScene::kStartButton);
  EXPECT_TRUE(Shown("MenuCanvas/LoadingPanel"));
  EXPECT_EQ(Played(), Strings{"tap"});
  Frames(1);  // drawn once with the loading panel, then the game scene
  EXPECT_EQ(sl::SceneManager::activeBuildIndex(), 1);
}

}  // namespace
}  // namespace starlift::test
