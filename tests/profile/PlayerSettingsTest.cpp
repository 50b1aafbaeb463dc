// The player's sound volumes and joystick settings: defaults while absent, values kept in
// range whatever the store holds, volumes handed to the mixer at once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "platform/audio/AudioSystem.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/JoystickSettings.h"
#include "profile/SoundLevels.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;

class PlayerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Open(folder.Join("prefs.sqlite3")); }
  // Group volumes are static in AudioSystem and outlive a test, so both go back to full. The store
  // is closed here, before the folder that holds its file is destroyed with the fixture.
  void TearDown() override {
    PlayerPrefs::Close();
    sl::AudioSystem::SetGroupVolume(sl::AudioGroup::Music, 1.0f);
    sl::AudioSystem::SetGroupVolume(sl::AudioGroup::Effects, 1.0f);
  }
  using Stored = std::optional<std::variant<int, std::string>>;
  // No value removes the key; otherwise the held type picks the setter, so a string can be put
  // where a number is expected.
  static void Put(const char* key, const Stored& value) {
    if (!value) PlayerPrefs::DeleteKey(key);
    else if (const int* n = std::get_if<int>(&*value)) PlayerPrefs::SetInt(key, *n);
    else PlayerPrefs::SetString(key, std::get<std::string>(*value));
  }

  sl::test::TempFolder folder;
};

TEST_F(PlayerSettingsTest, StoredValuesAreReadWithinTheirRanges) {
  struct Case {
    Stored stored;
    int volume, size;
  };
  // Volumes are held to 0 to 100 and the size to 50 to 150, so -4 gives 0 and 50, and 900 gives
  // 100 and 150. An absent key or a text gives 100 for both.
  const Case cases[] = {
      {std::nullopt, 100, 100}, {0, 0, 50},         {75, 75, 75},      {100, 100, 100},
      {-4, 0, 50},             {900, 100, 150},    {std::string("loud"), 100, 100},
  };
  for (const Case& c : cases) {
    Put("MusicVolume", c.stored);
    Put("EffectsVolume", c.stored);
    Put("JoystickSize", c.stored);
    EXPECT_EQ(SoundLevels::Music(), c.volume);
    EXPECT_EQ(SoundLevels::Effects(), c.volume);
    EXPECT_EQ(JoystickSettings::Size(), c.size);
  }
  // The match is exact: another word, lower case, a number and an absent key leave the joystick
  // off the right side.
  for (const Stored& side : {Stored{}, Stored{std::string("Left")}, Stored{std::string("right")}, Stored{1}}) {
    Put("JoystickSide", side);
    EXPECT_FALSE(JoystickSettings::OnRight()) << "only \"Right\" puts it on the right";
  }
  JoystickSettings::SetOnRight(true);
  EXPECT_EQ(PlayerPrefs::GetString("JoystickSide"), "Right");
  JoystickSettings::SetSize(10);
  EXPECT_EQ(PlayerPrefs::GetInt("JoystickSize"), 50);
}

TEST_F(PlayerSettingsTest, VolumesReachTheMixerAtOnce) {
  SoundLevels::SetMusic(40);
  // 130 is cut to 100 before it is stored; the mixer gets the percentage divided by 100, so 40
  // becomes 0.4.
  SoundLevels::SetEffects(130);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 40);
  EXPECT_EQ(PlayerPrefs::GetInt("EffectsVolume"), 100);
  EXPECT_FLOAT_EQ(sl::AudioSystem::GroupVolume(sl::AudioGroup::Music), 0.4f);
  EXPECT_FLOAT_EQ(sl::AudioSystem::GroupVolume(sl::AudioGroup::Effects), 1.0f);
  EXPECT_FLOAT_EQ(sl::AudioSystem::device().mixer().groupVolume(sl::AudioGroup::Music), 0.4f);

  // The key is removed without SoundLevels knowing, so Apply is needed to read the store again and
  // move the mixer off 0.4.
  PlayerPrefs::DeleteKey("MusicVolume");
  SoundLevels::Apply();
  EXPECT_FLOAT_EQ(sl::AudioSystem::GroupVolume(sl::AudioGroup::Music), 1.0f) << "absent is full volume";
}

}  // namespace
}  // namespace starlift::test
