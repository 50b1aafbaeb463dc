// The settings panel as a player uses it: volumes that change what the mixer puts out at
// once and are heard when a slider is let go, the joystick's side and size, the hints
// again, and a progress reset that asks first; by touch and by keys alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/MenuAnswers.h"
#include "platform/input/Haptics.h"
#include "content/GameScene.h"
#include "frontend/MenuNavigator.h"
#include "frontend/OptionsMenu.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"
#include "profile/GameOverSave.h"
#include "profile/RunRecords.h"
#include "replay/ProgressBackup.h"
#include "runsetup/TuningFile.h"
#include "MenuFixture.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;
using Strings = std::vector<std::string>;

constexpr const char* kPanel = "MenuCanvas/SettingsPanel";

// A sound card the test listens to: it renders the mix by hand.
class Listener : public sl::AudioDevice {
 public:
  bool silent() const override { return false; }
  /// The loudest sample of the next half second of the mix, after the block in which a
  /// new volume glides in.
  float Loudest() {
    std::vector<float> out(2048);
    mixer().Render(out.data(), 2048, 1);
    float peak = 0.0f;
    for (int block = 0; block < 10; ++block) {
      mixer().Render(out.data(), 2048, 1);
      for (float s : out) peak = std::max(peak, std::abs(s));
    }
    return peak;
  }
};

class OptionsMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    OpenMenu();
    Click(MenuScene::kSettingsButton);
    Frames(1);
    Played();
  }
  void TearDown() override {
    sl::AudioSystem::SetGroupVolume(sl::AudioGroup::Music, 1.0f);
    sl::AudioSystem::SetGroupVolume(sl::AudioGroup::Effects, 1.0f);
    MenuFixture::TearDown();
  }
  static std::string Path(const char* name) { return std::string(kPanel) + "/" + name; }
  /// A finger on the slider at `fraction` of its width, dragged to `to`, then lifted.
  static void Slide(const char* name, float fraction, float to) {
    sl::GameObject& slider = At(Path(name));
    const sl::UiRect r = sl::RectTransform::FrameOf(&slider).CanvasRect();
    auto at = [&](float f) { return sl::Vector2(r.min.x + r.size().x * f, r.center().y); };
    auto& events = slider.scene().System<sl::UiEventSystem>();
    events.PointerDown(5, at(fraction));
    events.PointerMove(5, at(to));
    Frames(1);
    events.PointerUp(5, at(to));
    Frames(1);
  }
  static float Group(sl::AudioGroup group) { return sl::AudioSystem::GroupVolume(group); }
};

TEST_F(OptionsMenuTest, VolumesChangeTheMixersOutputAtOnceAndAreHeardWhenLetGo) {
  ASSERT_TRUE(Shown(kPanel));
  EXPECT_EQ(CaptionOf(Path("MusicLabel")).text, "Music: 100") << "full volume on a fresh installation";
  EXPECT_EQ(CaptionOf(Path("EffectsLabel")).text, "Effects: 100");

  Slide("MusicSlider", 0.9f, 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 50);
  EXPECT_EQ(CaptionOf(Path("MusicLabel")).text, "Music: 50");
  EXPECT_FLOAT_EQ(Group(sl::AudioGroup::Music), 0.5f) << "applied while the finger moves";
  EXPECT_EQ(Played(), Strings{"loop"}) << "a piece of the music when it is let go";
  Slide("EffectsSlider", 0.5f, 0.25f);
  EXPECT_EQ(PlayerPrefs::GetInt("EffectsVolume"), 25);
  EXPECT_FLOAT_EQ(Group(sl::AudioGroup::Effects), 0.25f);
  EXPECT_EQ(Played(), Strings{"coin"});

  // The "-" and "+" buttons step by ten, within 0..100, each heard.
  for (int i = 0; i < 4; ++i) Click(Path("EffectsDown"));
  EXPECT_EQ(PlayerPrefs::GetInt("EffectsVolume"), 0);
  Click(Path("MusicUp"));
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 60);
  EXPECT_EQ(Played(), (Strings{"coin", "coin", "coin", "coin", "loop"}));

  // The sound switch stays the master: with "Off" nothing plays, the volume still changes.
  PlayerPrefs::SetString("Sound", "Off");
  Click(Path("MusicDown"));
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 50);
  EXPECT_TRUE(Played().empty());
}

TEST_F(OptionsMenuTest, WhatTheMixerPutsOutFollowsTheMusicVolume) {
  auto listener = std::make_shared<Listener>();
  sl::AudioSystem::Use(listener);
  Click(Path("MusicUp"));  // at 100 already: the sample plays at full volume
  const float full = listener->Loudest();
  ASSERT_GT(full, 0.01f);
  for (int i = 0; i < 7; ++i) Click(Path("MusicDown"));  // 30
  const float low = listener->Loudest();
  EXPECT_NEAR(low / full, 0.3f, 0.03f);
  for (int i = 0; i < 3; ++i) Click(Path("MusicDown"));  // 0
  EXPECT_EQ(listener->Loudest(), 0.0f);
  sl::AudioSystem::Open(sl::AudioSystem::Mode::Silent);
}

TEST_F(OptionsMenuTest, TheVolumesAreAppliedWhenTheGameStarts) {
  PlayerPrefs::SetInt("MusicVolume", 20);
  PlayerPrefs::SetInt("EffectsVolume", 70);
  OpenMenu();
  EXPECT_FLOAT_EQ(Group(sl::AudioGroup::Music), 0.2f);
  EXPECT_FLOAT_EQ(Group(sl::AudioGroup::Effects), 0.7f);
}

TEST_F(OptionsMenuTest, TheJoystickSettingsAreStoredForTheNextRun) {
  EXPECT_EQ(CaptionOf(Path("SideButton")).text, "Left");
  EXPECT_EQ(CaptionOf(Path("SizeLabel")).text, "Joystick size: 100%");
  Click(Path("SideButton"));
  EXPECT_EQ(PlayerPrefs::GetString("JoystickSide"), "Right");
  EXPECT_EQ(CaptionOf(Path("SideButton")).text, "Right");
  for (int i = 0; i < 7; ++i) Click(Path("SizeUp"));
  EXPECT_EQ(PlayerPrefs::GetInt("JoystickSize"), 150);
  Slide("SizeSlider", 0.5f, 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("JoystickSize"), 50);
  EXPECT_EQ(CaptionOf(Path("SizeLabel")).text, "Joystick size: 50%");
  Click(Path("SideButton"));
  EXPECT_EQ(PlayerPrefs::GetString("JoystickSide"), "Left");
}

TEST_F(OptionsMenuTest, TheGhostOfTheBestRunCanBeSwitchedOff) {
  EXPECT_EQ(CaptionOf(Path("GhostButton")).text, "On");  // absent: on
  Click(Path("GhostButton"));
  EXPECT_EQ(PlayerPrefs::GetString("Ghost"), "Off");
  EXPECT_EQ(CaptionOf(Path("GhostButton")).text, "Off");
  Click(Path("GhostButton"));
  EXPECT_EQ(PlayerPrefs::GetString("Ghost"), "On");
}

TEST_F(OptionsMenuTest, VibrationCanBeSwitchedOffAndIsFeltWhenSwitchedOn) {
  EXPECT_EQ(CaptionOf(Path("VibrationButton")).text, "On");  // absent: on
  const int64_t before = sl::Haptics::pulses();
  Click(Path("VibrationButton"));
  EXPECT_EQ(PlayerPrefs::GetString("Vibration"), "Off");
  EXPECT_EQ(CaptionOf(Path("VibrationButton")).text, "Off");
  EXPECT_EQ(sl::Haptics::pulses(), before) << "switched off: nothing felt";
  Click(Path("VibrationButton"));
  EXPECT_EQ(PlayerPrefs::GetString("Vibration"), "On");
  EXPECT_EQ(sl::Haptics::pulses(), before + 1);
}

TEST_F(OptionsMenuTest, TheHintsCanBeAskedForAgain) {
  EXPECT_EQ(CaptionOf(Path("HintsButton")).text, "Show the hints again");
  Click(Path("HintsButton"));
  EXPECT_EQ(PlayerPrefs::GetInt("HintsShown"), 0);
  EXPECT_EQ(CaptionOf(Path("HintsButton")).text, "Hints show on the next run");
}

TEST_F(OptionsMenuTest, ResettingAsksFirstAndCancellingKeepsEverything) {
  PlayerPrefs::SetInt("Coins", 90);
  PlayerPrefs::SetInt("USSR", 1);
  GameOverSave::Save(12, 2, "USSR");
  const std::string bestRun = sl::DataFolder::Join("replays/best.replay");
  std::filesystem::create_directories(sl::DataFolder::Join("replays"));
  sl::Files::WriteAllBytes(bestRun, "the best run");
  Click(Path("ResetButton"));
  ASSERT_TRUE(Shown(Path("ConfirmPanel")));
  Click(Path("ConfirmPanel/ResetCancelButton"));
  EXPECT_FALSE(Shown(Path("ConfirmPanel")));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 102);
  EXPECT_TRUE(PlayerPrefs::HasKey("USSR"));
  EXPECT_TRUE(sl::Files::Exists(bestRun));

  Click(Path("ResetButton"));
  Click(Path("ConfirmPanel/ResetConfirmButton"));
  EXPECT_FALSE(Shown(Path("ConfirmPanel")));
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_FALSE(PlayerPrefs::HasKey("USSR"));
  EXPECT_TRUE(RunRecords::All().empty());
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Base");
  EXPECT_FALSE(sl::Files::Exists(bestRun)) << "no ghost of a best score that is gone";
  EXPECT_EQ(scene().FindObjectOfType<MenuAnswers>()->toastShown(), "Progress reset");

  // Back on the menu, the balance and the record read as on a first start.
  Click(Path("BackButton"));
  Frames(1);
  EXPECT_EQ(CaptionOf("MenuCanvas/CoinsLabel").text, "Coins: 0");
  EXPECT_EQ(CaptionOf("MenuCanvas/BestLabel").text, "Best score: 0");
  // And the hangar offers the model for sale again.
  Click(MenuScene::kStoreButton);
  Steps(1);
  const auto labels = store().panels()[Row("USSR")].background->GetComponentsInChildren<sl::Text>();
  EXPECT_EQ(labels[1]->text, "15 coins");
}

TEST_F(OptionsMenuTest, BackUpAndRestoreSayWhatTheyDidAndAskBeforeReplacing) {
  // Backups go beside the data folder: one inside the test's own folder.
  const std::string data = folder.Join("data");
  std::filesystem::create_directories(data);
  PlayerPrefs::Close();
  sl::DataFolder::Set(data);
  PlayerPrefs::Open(data + "/prefs.sqlite3");
  ASSERT_TRUE(sl::Files::WriteAllLines(TuningFile::Path(), TuningFile::FirstRunLines()));
  auto message = [] { return At(Path("BackupCard/Message")).GetComponent<sl::Text>()->text; };
  const std::string asking = Path("BackupCard/RestoreConfirmButton");

  PlayerPrefs::SetInt("Coins", 90);
  Click(Path("BackupButton"));
  ASSERT_TRUE(Shown(Path("BackupCard")));
  EXPECT_NE(message().find(folder.Path() + "/starlift-backup-"), std::string::npos) << message();
  EXPECT_FALSE(Shown(asking));
  Press(sl::InputKey::Escape);  // the card goes first
  EXPECT_FALSE(Shown(Path("BackupCard")));
  EXPECT_TRUE(Shown(kPanel));

  PlayerPrefs::SetInt("Coins", 5);
  Click(Path("RestoreButton"));
  ASSERT_TRUE(Shown(asking));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5) << "asked first";
  // What was checked is what is restored: the file changing while the card asks does not matter.
  sl::Files::WriteAllBytes(ProgressBackup::NewestBesideDataFolder(), "coins: 9999\n");
  Click(asking);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 90);
  EXPECT_FALSE(Shown(Path("BackupCard")));
  EXPECT_EQ(scene().FindObjectOfType<MenuAnswers>()->toastShown(), "Progress restored");

  // The newest file beside the data folder is not a backup: nothing changes, and the card says why.
  sl::Files::WriteAllBytes(folder.Join("starlift-backup-99991231-235959.backup"), "coins: 9999\n");
  Click(Path("RestoreButton"));
  EXPECT_EQ(message(), "Nothing was restored: the file is not a Starlift backup or was cut short");
  EXPECT_FALSE(Shown(asking));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 90);
}

TEST_F(OptionsMenuTest, KeysReachEveryControlAndEscapeGoesBackAPanelAtATime) {
  OpenMenu();  // the settings button from the menu, by keys
  auto& keys = *At("MenuCanvas").GetComponent<MenuNavigator>();
  Press(sl::InputKey::Down);  // Start
  Press(sl::InputKey::Down);  // the daily run under it
  Press(sl::InputKey::Down);  // the row under that: Store, then right to Settings
  Press(sl::InputKey::Right);
  ASSERT_EQ(keys.focused()->gameObject().path(), MenuScene::kSettingsButton);
  Press(sl::InputKey::Enter);
  ASSERT_TRUE(Shown(kPanel));

  std::vector<std::string> reached;
  for (sl::Button* b : keys.Reachable()) reached.push_back(b->gameObject().name);
  EXPECT_EQ(reached, (Strings{"MusicDown", "MusicUp", "EffectsDown", "EffectsUp", "SideButton", "SizeDown",
                              "SizeUp", "GhostButton", "VibrationButton", "HintsButton", "ResetButton", "BackupButton", "RestoreButton",
                              "BackButton"}));
  Press(sl::InputKey::Down);  // the first reachable
  Press(sl::InputKey::Enter);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 90);

  for (int i = 0; i < 10 && keys.focused()->gameObject().name != "HintsButton"; ++i) Press(sl::InputKey::Down);
  Press(sl::InputKey::Right);  // the reset sits beside the hints
  ASSERT_EQ(keys.focused()->gameObject().name, "ResetButton");
  Press(sl::InputKey::Enter);
  ASSERT_TRUE(Shown(Path("ConfirmPanel")));
  Press(sl::InputKey::Escape);  // the confirmation goes first, saying no
  EXPECT_FALSE(Shown(Path("ConfirmPanel")));
  EXPECT_TRUE(Shown(kPanel));
  Press(sl::InputKey::Escape);
  EXPECT_FALSE(Shown(kPanel));
}

}  // namespace
}  // namespace starlift::test
