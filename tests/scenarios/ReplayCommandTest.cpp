// `starlift --replay FILE` as a player or a bug report uses it: the real binary plays a run
// the pilot flew in another process, says it matches, and refuses every file it cannot
// play with one line and a status that is not 0.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/Files.h"
#include "platform/files/JsonRecord.h"
#include "platform/files/TempFolder.h"
#include "replay/RecordingFile.h"
#include "runsetup/TuningSaver.h"
#include "support/RunProgram.h"

namespace starlift {
namespace {

using Outcome = sl::test::ProgramOutcome;

// Arguments travel as one string, which is why the helpers below put single quotes around each
// path.
Outcome RunStarlift(const std::string& args) { return sl::test::RunProgram(STARLIFT_BINARY, args); }

class ReplayCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A thirsty model, so the pilot's run ends within the seconds given.
    TuningSaver thirsty = TuningSaver::FirstRun("Base");
    thirsty.fuelConsumptionSpeed = 20.0f;
    // The program's data gets its own subfolder, so the files made by Write sit beside it and not
    // among its replays.
    std::filesystem::create_directories(folder.Join("data"));
    sl::Files::WriteAllLines(folder.Join("data/settings.JSON"), {sl::JsonRecord::ToJson(thirsty)});
  }
  // Starts with a space because it is appended straight after other arguments. The flight and each
  // replay pass the same folder and so share the tuning saved in SetUp.
  std::string Data() const { return " --data-dir '" + folder.Join("data") + "'"; }
  std::string Replay(const std::string& file) const { return "--headless --replay '" + file + "'" + Data(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = folder.Join(name);
    sl::test::TempFolder::WriteBytes(path, bytes);
    return path;
  }

  sl::test::TempFolder folder;
};

// The order matters: the flight leaves last.replay, and every altered file except the empty and
// foreign ones is derived from it, so a failed flight or load ends the test at once.
TEST_F(ReplayCommandTest, ARecordedRunReplaysHeadlessAndBadFilesAreRefused) {
  const Outcome flown = RunStarlift("--headless --autopilot --seconds 14 --seed 5" + Data());
  ASSERT_EQ(flown.status, 0);
  const std::string last = folder.Join("data/replays/last.replay");
  const RecordingFile::Loaded recorded = RecordingFile::Load(last);
  ASSERT_TRUE(recorded.replayable()) << recorded.error;
  // Refers into `recorded`, so it is taken only after the load is known to be good. `changed` and
  // `older` are copies and leave it as flown.
  const RunResult& result = recorded.recording->result;

  const Outcome replayed = RunStarlift(Replay(last));
  EXPECT_EQ(replayed.status, 0);
  ASSERT_EQ(replayed.lines.size(), 1u);
  EXPECT_EQ(replayed.lines[0], "replay: score " + std::to_string(result.score) + ", levels " +
                                   std::to_string(result.levels) + ", frames " + std::to_string(result.frames) +
                                   ", matches the recording");

  // A rule that changed since (here the recorded tuning): status 2 and the frame named.
  Recording changed = *recorded.recording;
  // Only the tuning changes; the input and the expected result stay as recorded. The file is still
  // well formed, so it gets played and fails on the comparison (status 2), not on loading (status
  // 1).
  changed.tuning.control = 3.0f;
  changed.tuning.speed = 2.5f;
  const Outcome differs = RunStarlift(Replay(Write("changed.replay", RecordingFile::Encode(changed))));
  EXPECT_EQ(differs.status, 2);
  ASSERT_EQ(differs.lines.size(), 1u);
  EXPECT_NE(differs.lines[0].find("differs from the recording at frame "), std::string::npos) << differs.lines[0];

  const std::string good = *sl::Files::TryReadAllBytes(last);
  Recording older = *recorded.recording;
  older.gameVersion = "0.0.9";
  std::string flipped = good;
  // Flips the lowest bit of the middle byte, for example 0x41 to 0x40. The length stays the same,
  // so this case is damage and not a short file.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 1);
  struct Case {
    const char* what;
    std::string path;
    std::string says;
  };
  // Write runs while the table is built, so the files exist before the loop; gone.replay is never
  // written. The cut keeps two thirds: 600 of 900 bytes.
  const Case cases[] = {
      {"missing", folder.Join("gone.replay"), " does not exist"},
      {"empty", Write("empty.replay", ""), " is empty"},
      {"foreign", Write("foreign.replay", "{\"name\":\"Base\"}\n"), " is not a Starlift replay"},
      {"truncated", Write("cut.replay", good.substr(0, good.size() * 2 / 3)), " is cut short"},
      {"damaged", Write("flipped.replay", flipped), " is damaged (its check sum does not match)"},
      {"another version", Write("older.replay", RecordingFile::Encode(older)),
       " was recorded by Starlift 0.0.9; this is Starlift " + RecordingFile::GameVersion()},
  };
  for (const Case& c : cases) {
    const Outcome refused = RunStarlift(Replay(c.path));
    EXPECT_EQ(refused.status, 1) << c.what;
    // Must stop the test, since the next check reads lines[0].
    ASSERT_EQ(refused.lines.size(), 1u) << c.what;
    EXPECT_EQ(refused.lines[0], "replay: " + c.path + c.says) << c.what;
  }
}

}  // namespace
}  // namespace starlift
