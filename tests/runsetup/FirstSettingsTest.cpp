// The first-run defaults: written when "Base" is absent, never over a player's choices.
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/PrefsFolderFixture.h"
#include "runsetup/FirstSettings.h"
#include "runsetup/TuningFile.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;

// Runs FirstSettings::SetFirstSettings() against a preference store in three states: empty,
// already set up, and with progress but no "Base" key. The presence of "Base" alone decides
// whether defaults are written, so the tests differ in which keys exist before the call.
class FirstSettingsTest : public sl::test::PrefsFolderFixture {
 protected:
  static void ExpectDefaults() {
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "On");
    EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Base");
    for (const char* owned : {"Base", "UFO", "Prometheus", "Fighter"})
      EXPECT_EQ(PlayerPrefs::GetInt(owned), 1) << owned;
  }
};

// HasKey() is used because an absent key and a stored 0 are different states here.
TEST_F(FirstSettingsTest, FreshInstallationGetsDefaultsAndTheTuningFile) {
  FirstSettings::SetFirstSettings();

  ExpectDefaults();
  for (const char* absent : {"Coins", "Score", "Best", "USSR", "USA(watch video)"})
    EXPECT_FALSE(PlayerPrefs::HasKey(absent)) << absent;
  EXPECT_EQ(sl::Files::ReadAllLines(TuningFile::Path()).size(), 10u);
}

// The first call writes "Base", so the second finds it and must leave everything alone, even a
// model key set to 0.
TEST_F(FirstSettingsTest, LaterStartsKeepThePlayersChoices) {
  FirstSettings::SetFirstSettings();
  PlayerPrefs::SetString("Sound", "Off");
  PlayerPrefs::SetString("Selected", "UFO");
  PlayerPrefs::SetInt("Fighter", 0);  // owned by presence, whatever the value

  FirstSettings::SetFirstSettings();

  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "Off");
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "UFO");
  EXPECT_EQ(PlayerPrefs::GetInt("Fighter"), 0);
}

// Without "Base" the sound and the selection go back to their defaults, while keys outside the
// default set, such as coins, best score and a bought model, keep their values.
TEST_F(FirstSettingsTest, LostBaseKeyRewritesTheDefaultsOnly) {
  PlayerPrefs::SetString("Sound", "Off");
  PlayerPrefs::SetString("Selected", "USSR");
  PlayerPrefs::SetInt("Coins", 120);
  PlayerPrefs::SetInt("Best", 30);
  PlayerPrefs::SetInt("USSR", 1);

  FirstSettings::SetFirstSettings();

  ExpectDefaults();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
  EXPECT_EQ(PlayerPrefs::GetInt("Best"), 30);
  EXPECT_TRUE(PlayerPrefs::HasKey("USSR"));
}

}  // namespace
}  // namespace starlift::test
