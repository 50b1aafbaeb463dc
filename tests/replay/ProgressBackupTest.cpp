// Backing progress up and restoring it: a round trip brings everything back, a bad file
// changes nothing, and a kill during a restore leaves the old progress or the new one whole.
#include "replay/ProgressBackup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/files/TempFolder.h"
#include "platform/input/InputTapeCodec.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsDatabase.h"
#include "profile/GameOverSave.h"
#include "profile/RunRecords.h"
#include "replay/BestRecording.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayFolder.h"
#include "runsetup/FirstSettings.h"
#include "runsetup/TuningFile.h"
#include "support/SaveCuts.h"

namespace starlift {
namespace {

namespace fs = std::filesystem;
using sl::PlayerPrefs;

/// Everything a backup holds, as the game reads it.
struct Progress {
  std::vector<sl::PrefEntry> prefs;
  std::vector<RunRecord> records;
  std::vector<std::string> tuning;
  std::optional<std::string> best;
  bool operator==(const Progress&) const = default;
};

Progress Now() {
  return {PlayerPrefs::AllEntries(), RunRecords::All(), sl::Files::ReadAllLines(TuningFile::Path()),
          sl::Files::TryReadAllBytes(ReplayFolder::BestPath())};
}

Recording BestRun() {
  Recording r;
  r.gameVersion = RecordingFile::GameVersion();
  r.seed = 77;
  r.model = "USSR";
  r.tuning = TuningSaver::FirstRun("USSR");
  r.clock = {1.0, 0.01, 1.0f, 1.0f / 60.0f, 1.0f / 60.0f};
  sl::InputTape tape;
  tape.frames.assign(250, sl::TapeFrame{1.0 / 60.0, {}});
  r.input = sl::InputTapeCodec::Encode(tape);
  r.path.End(204, sl::Vector3(0.0f, 30.0f, 0.0f));
  r.digests = {1, 65535, 4242, 7, 0, 12, 99, 1000};
  r.result = {250, 30, 1, sl::Vector3(0.0f, 30.0f, 0.0f)};
  return r;
}

/// A body sealed with its own check sum, as a file the game did not write may be.
std::string Sealed(const std::string& body) {
  return body + "\ncheck " + BestRecording::CheckText(RecordingFile::Crc32(body)) + "\n";
}
std::string Body(const std::string& backup) { return backup.substr(0, backup.rfind("\ncheck ")); }
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class ProgressBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sl::Log::SetQuiet(true);
    fs::create_directories(data);
    sl::DataFolder::Set(data);
    PlayerPrefs::Open(store);
  }
  void TearDown() override {
    sl::PrefsDatabase::afterStatementForTests = nullptr;
    PlayerPrefs::Close();
    sl::DataFolder::Set("");
  }
  /// A player with coins, models, a best score and its recording, and upgrades.
  void Play() {
    FirstSettings::SetFirstSettings();
    for (int score : {12, 30}) GameOverSave::Save(score, 2, "USSR");
    ASSERT_TRUE(BestRecording::Keep(BestRun()));
    PlayerPrefs::SetInt("USSR", 1);
    PlayerPrefs::SetString("Selected", "USSR");
    std::vector<std::string> lines = TuningFile::FirstRunLines();
    lines[0] = R"({"name":"Base","speed":5.0,"levelSpeed":3,"fuelConsumptionSpeed":0.4,"levelFuel":3,)"
               R"("control":1.6,"levelControl":3,"resourceTime":3.0,"levelResource":3})";
    ASSERT_TRUE(sl::Files::WriteAllLines(TuningFile::Path(), lines));
  }
  /// Other progress since the backup: more coins, a model sold back, a plain tuning, no best run.
  void PlayOn() {
    GameOverSave::Save(90, 4, "Base");
    PlayerPrefs::DeleteKey("USSR");
    ASSERT_TRUE(sl::Files::WriteAllLines(TuningFile::Path(), TuningFile::FirstRunLines()));
    fs::remove(ReplayFolder::BestPath());
  }
  bool Pending() const { return fs::exists(sl::DataFolder::Join(ProgressBackup::kPendingFile)); }

  sl::test::TempFolder folder;
  std::string data = folder.Join("data");
  std::string store = data + "/prefs.sqlite3";
};

TEST_F(ProgressBackupTest, ARestoreBringsBackWhatTheBackupHeld) {
  Play();
  const Progress backedUp = Now();
  ASSERT_TRUE(backedUp.best);
  std::string error;
  const std::optional<std::string> path = ProgressBackup::SaveBesideDataFolder(error);
  ASSERT_TRUE(path) << error;
  EXPECT_EQ(fs::path(*path).parent_path(), fs::path(folder.Path())) << "beside the data folder, not in it";
  PlayOn();
  ASSERT_NE(Now(), backedUp);

  ASSERT_EQ(ProgressBackup::NewestBesideDataFolder(), *path);
  EXPECT_EQ(ProgressBackup::RestoreFile(*path), "");
  EXPECT_EQ(Now(), backedUp);
  EXPECT_EQ(PlayerPrefs::GetInt("Best"), 30);
  EXPECT_EQ(PlayerPrefs::GetInt("USSR"), 1);
  EXPECT_FALSE(Pending());
  PlayerPrefs::Close();  // and so it stays
  PlayerPrefs::Open(store);
  BestRecording::Settle();  // a run's start keeps the restored recording as the best run's
  EXPECT_EQ(Now(), backedUp);

  // A backup without a best run's recording leaves none, not the recording of a later run.
  fs::remove(ReplayFolder::BestPath());
  const std::string withoutBest = ProgressBackup::Encode();
  ASSERT_TRUE(BestRecording::Keep(BestRun()));
  EXPECT_EQ(ProgressBackup::Restore(withoutBest), "");
  EXPECT_FALSE(fs::exists(ReplayFolder::BestPath()));
}

TEST_F(ProgressBackupTest, ABadFileChangesNothingAndSaysWhy) {
  Play();
  const std::string good = ProgressBackup::Encode();
  PlayOn();
  const Progress before = Now();
  const std::string body = Body(good);
  const std::string recording = RecordingFile::Encode(BestRun());
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "not a Starlift backup"},
      {"cut short", good.substr(0, good.size() / 2), "not a Starlift backup"},
      {"without its last byte", good.substr(0, good.size() - 1), "not a Starlift backup"},
      {"a byte changed", Replaced(good, "\"USSR\"", "\"USSA\""), "check sum"},
      {"a recording", recording, "not a Starlift backup"},
      {"another JSON file", Sealed(R"({"kind":"something else","prefs":[],"records":[],"tuning":[]})"),
       "not a Starlift backup"},
      {"a later format", Sealed(Replaced(body, "\"format\":1", "\"format\":2")), "another version"},
      {"a tuning line that does not read", Sealed(Replaced(body, "{\\\"name\\\":\\\"Base\\\"", "{\\\"name\\\":")),
       "settings.JSON"},
      {"no tuning", Sealed(Replaced(body, "\"tuning\":[", "\"tuning\":[],\"x\":[")), "settings.JSON"},
      {"a preference without a value", Sealed(Replaced(body, "\"int\":", "\"other\":")), "no sound value"},
      {"a best recording cut short", Sealed(Replaced(body, "\"best\":\"", "\"best\":\"00")), "best recording"},
      {"a best recording of another run",
       Sealed(Replaced(body, R"("key":"BestReplay","string":")", R"("key":"BestReplay","string":"0)")), "best score"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    const std::string why = ProgressBackup::Restore(bad.bytes);
    EXPECT_NE(why.find(bad.why), std::string::npos) << why;
    EXPECT_EQ(ProgressBackup::Check(bad.bytes), why);
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(Pending());
  }
  EXPECT_EQ(ProgressBackup::Restore(good), "") << "the fixture's own backup restores";
}

TEST_F(ProgressBackupTest, AKillDuringARestoreLeavesTheOldProgressOrTheNewOneWhole) {
  Play();
  const std::string backup = ProgressBackup::Encode();
  const Progress backedUp = Now();
  PlayOn();
  const Progress before = Now();
  PlayerPrefs::Close();
  // Each cut starts from the same data folder.
  const std::string saved = folder.Join("saved");
  fs::copy(data, saved, fs::copy_options::recursive);
  auto putBack = [&] {
    fs::remove_all(data);
    fs::copy(saved, data, fs::copy_options::recursive);
  };
  int restored = 0;
  const int cuts = sl::test::ForEachSaveCut(
      [&](int cut) {
        PlayerPrefs::Open(store);
        sl::test::CutAfterStatement(cut, true);
        ProgressBackup::Restore(backup);
      },
      [&](int, bool cutOff) {
        ASSERT_TRUE(PlayerPrefs::Open(store));
        ProgressBackup::FinishPending();  // the next start
        const Progress after = Now();
        EXPECT_TRUE(after == before || after == backedUp) << "half a restore";
        EXPECT_FALSE(Pending());
        if (!cutOff) {
          EXPECT_EQ(after, backedUp);
        }
        restored += cutOff && after == backedUp;
        PlayerPrefs::Close();
        putBack();
      });
  // The checked copy's rename is the first step that counts: from there on every kill is
  // finished by the next start (the tuning, the recording, the preferences' statements).
  EXPECT_EQ(restored, cuts);
  EXPECT_GE(cuts, 4);
}

}  // namespace
}  // namespace starlift
