// Resetting progress: back to a fresh installation's progress, the player's settings kept,
// and never half done across the preference file, the tuning file and the recordings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsDatabase.h"
#include "profile/GameOverSave.h"
#include "profile/RunRecords.h"
#include "runsetup/FirstSettings.h"
#include "runsetup/ProgressReset.h"
#include "runsetup/TuningFile.h"
#include "support/SaveCuts.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;

// Runs a reset over a played store held in a temporary folder and compares three places with a
// fresh installation: the preferences, the tuning file and the recordings. Play() builds the state
// to lose, Forget() supplies the callback that removes the recordings, and Fresh() and
// RecordingsGone() read the outcome. One test resets without interruption; the other cuts the
// reset at successive points, lets the next start finish it, and accepts wholly old or wholly new
// progress. The data folder and the open store are process-wide, so set-up points them at the
// temporary folder and tear-down releases them.
class ProgressResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sl::Log::SetQuiet(true);
    sl::DataFolder::Set(folder.Path());
    PlayerPrefs::Open(store);
  }
  void TearDown() override {
    // The hook is static: left set, it would still fire on statements run by a later test.
    sl::PrefsDatabase::afterStatementForTests = nullptr;
    PlayerPrefs::Close();
    sl::DataFolder::Set("");
  }
  /// A player some way into the game, with settings of their own.
  void Play() {
    FirstSettings::SetFirstSettings();
    // The highest score is neither first nor last, so the best and the latest differ. The three
    // runs leave Best at 30, Coins at 12 + 30 + 7 = 49 and three run records, which the cut test
    // expects back.
    for (int score : {12, 30, 7}) GameOverSave::Save(score, 2, "Base");
    PlayerPrefs::SetInt("USSR", 1);
    PlayerPrefs::SetInt("Destroyer", 1);
    PlayerPrefs::SetString("Selected", "USSR");
    PlayerPrefs::SetString("Sound", "Off");
    PlayerPrefs::SetInt("MusicVolume", 30);
    PlayerPrefs::SetInt("EffectsVolume", 0);
    PlayerPrefs::SetString("JoystickSide", "Right");
    PlayerPrefs::SetInt("JoystickSize", 140);
    PlayerPrefs::SetInt("HintsShown", 1);
    // A tuned first line makes the file differ from the first-run lines, so comparing with those
    // tells a reset file from a kept one.
    std::vector<std::string> lines = TuningFile::FirstRunLines();
    lines[0] = R"({"name":"Base","speed":5.0,"levelSpeed":3,"fuelConsumptionSpeed":0.4,"levelFuel":3,)"
               R"("control":1.6,"levelControl":3,"resourceTime":3.0,"levelResource":3})";
    ASSERT_TRUE(sl::Files::WriteAllLines(TuningFile::Path(), lines));
    std::filesystem::create_directories(folder.Join("replays"));
    for (const char* recording : kRecordings) sl::test::TempFolder::WriteBytes(folder.Join(recording), "a run");
  }
  static constexpr const char* kRecordings[] = {"replays/last.replay", "replays/best.replay"};
  /// What the replay folder's owner does for a reset, each removal a place a kill may hit.
  ProgressReset::ForgetRecordings Forget() const {
    // The callback captures the fixture and must not outlive it. Removing a recording that is
    // already gone is no error, so a second call after a cut can finish the job.
    return [this] {
      for (const char* recording : kRecordings) {
        std::filesystem::remove(folder.Join(recording));
        sl::test::CutPoint();
      }
    };
  }
  bool RecordingsGone() const {
    for (const char* recording : kRecordings)
      if (std::filesystem::exists(folder.Join(recording))) return false;
    return true;
  }
  static bool Fresh() {
    // All conditions must hold together: a half-cleared store counts as not fresh, and then fails
    // the cut test's checks for the old values.
    return !PlayerPrefs::HasKey("Coins") && !PlayerPrefs::HasKey("Best") && !PlayerPrefs::HasKey("USSR") &&
           RunRecords::All().empty() && PlayerPrefs::GetString("Selected") == "Base";
  }

  sl::test::TempFolder folder;
  // Initialised from the folder, so it must stay declared after it.
  std::string store = folder.Join("prefs.sqlite3");
};

TEST_F(ProgressResetTest, ProgressGoesAndTheSettingsStay) {
  Play();
  ASSERT_TRUE(ProgressReset::Run(Forget()));
  EXPECT_TRUE(RecordingsGone());
  EXPECT_FALSE(PlayerPrefs::HasKey("ResetPending"));

  for (const char* gone : {"Coins", "Score", "Best", "USSR", "Destroyer", "USA(watch video)"})
    EXPECT_FALSE(PlayerPrefs::HasKey(gone)) << gone;
  for (const char* owned : {"Base", "UFO", "Prometheus", "Fighter"}) EXPECT_EQ(PlayerPrefs::GetInt(owned), 1) << owned;
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Base");
  EXPECT_TRUE(RunRecords::All().empty());
  EXPECT_EQ(sl::Files::ReadAllLines(TuningFile::Path()), TuningFile::FirstRunLines());

  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "Off");
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 30);
  EXPECT_EQ(PlayerPrefs::GetInt("EffectsVolume"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("JoystickSide"), "Right");
  EXPECT_EQ(PlayerPrefs::GetInt("JoystickSize"), 140);
  EXPECT_EQ(PlayerPrefs::GetInt("HintsShown"), 1);

  PlayerPrefs::Close();  // and so it stays
  PlayerPrefs::Open(store);
  EXPECT_TRUE(Fresh());
}

TEST_F(ProgressResetTest, AKillDuringTheResetKeepsTheOldProgressOrTheFreshOne) {
  Play();
  // Closed before the copy, so the saved file is a complete database with no connection still
  // writing to it.
  PlayerPrefs::Close();
  const std::vector<std::string> played = sl::Files::ReadAllLines(TuningFile::Path());
  // Each cut starts from the player's store, tuning and recordings as they were.
  const std::string saved = folder.Join("played.sqlite3");
  std::filesystem::copy_file(store, saved);
  auto restore = [&] {
    // A journal left by a cut transaction belongs to the replaced database; SQLite could roll it
    // back into the restored copy at the next open.
    std::filesystem::remove(store + "-journal");
    std::filesystem::copy_file(saved, store, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(sl::Files::WriteAllLines(TuningFile::Path(), played));
    for (const char* recording : kRecordings) sl::test::TempFolder::WriteBytes(folder.Join(recording), "a run");
  };
  int fresh = 0;
  const int cuts = sl::test::ForEachSaveCut(
      [&](int cut) {
        PlayerPrefs::Open(store);
        sl::test::CutAfterStatement(cut, true);
        ProgressReset::Run(Forget());
      },
      [&](int, bool cutOff) {
        ASSERT_TRUE(PlayerPrefs::Open(store));
        // Must come before the checks: a cut after the commit may leave the tuning or recordings
        // still to be reset, and this call completes them.
        ProgressReset::FinishPending(Forget());  // the next start
        const bool reset = Fresh();
        const std::vector<std::string> tuning = sl::Files::ReadAllLines(TuningFile::Path());
        EXPECT_EQ(tuning == TuningFile::FirstRunLines(), reset) << "the tuning goes with the rest, or stays";
        EXPECT_EQ(RecordingsGone(), reset) << "the recordings go with the rest, or stay";
        EXPECT_FALSE(PlayerPrefs::HasKey("ResetPending"));
        if (!reset) {
          EXPECT_EQ(PlayerPrefs::GetInt("Best"), 30);
          EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 49);
          EXPECT_EQ(PlayerPrefs::GetString("Selected"), "USSR");
          EXPECT_EQ(RunRecords::All().size(), 3u);
        }
        EXPECT_EQ(PlayerPrefs::GetString("Sound"), "Off") << "never switched on by a half reset";
        PlayerPrefs::Close();
        if (!cutOff) {
          EXPECT_TRUE(reset);
        }
        // Adds 1 for a cut run that still ended fresh; the uncut run adds 0. The remaining cuts,
        // counted below as cuts - fresh, are those that kept the old progress.
        fresh += cutOff && reset;
        restore();
      });
  EXPECT_GE(cuts - fresh, 10) << "every deletion and default is a statement of the one transaction";
  EXPECT_GE(fresh, 4) << "after the commit: the tuning's rename, two removals, the mark's deletion";
}

}  // namespace
}  // namespace starlift::test
