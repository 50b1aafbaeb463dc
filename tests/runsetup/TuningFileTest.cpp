// "settings.JSON": the first-run file, finding a model's line and the tuning a run gets
// from it, whatever state the file is in.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/files/TempFolder.h"
#include "runsetup/StaticPrefabs.h"
#include "runsetup/TuningFile.h"

namespace starlift::test {
namespace {

// Gives each test its own data folder and drives TuningFile through the first-run write, the
// search for a model's line and the read made for a run, checking the tuning returned as well as
// the bytes left on disk. Warnings are checked through the quiet log: TakeRecent empties it before
// an action, so that a second call afterwards holds just the lines that action caused. Path()
// follows whichever data folder is set at the moment, so a test may switch folders midway.
class TuningFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sl::Log::SetQuiet(true);
    sl::DataFolder::Set(folder.Path());
    sl::Log::TakeRecent();
  }
  void TearDown() override { sl::DataFolder::Set(""); }

  static std::string Path() { return TuningFile::Path(); }
  static std::string Bytes() { return sl::test::TempFolder::ReadBytes(Path()); }

  sl::test::TempFolder folder;
};

TEST_F(TuningFileTest, FirstRunWritesTenDefaultLinesOnceAndNeverAgain) {
  EXPECT_EQ(Path(), folder.Join("settings.JSON"));
  ASSERT_TRUE(TuningFile::CreateIfMissing());

  const auto lines = sl::Files::ReadAllLines(Path());
  // The file ends with a newline, yet that must not count as an eleventh, empty line.
  ASSERT_EQ(lines.size(), 10u);
  // Compared as text, since parsing alone would not notice a change in key order or number format:
  // tuning values keep a decimal (2.0), levels have none (0).
  EXPECT_EQ(lines.front(),
            R"({"name":"Base","speed":2.0,"levelSpeed":0,"fuelConsumptionSpeed":1.0,"levelFuel":0,)"
            R"("control":1.0,"levelControl":0,"resourceTime":1.0,"levelResource":0})");
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto record = TuningFile::Parse(lines[i]);
    ASSERT_TRUE(record) << lines[i];
    // Line i belongs to name i of kRocketNames, and parsing it must give back exactly the record
    // it was written from.
    EXPECT_EQ(*record, TuningSaver::FirstRun(StaticPrefabs::kRocketNames[i]));
  }
  EXPECT_NE(lines.back().find("\"Enterprise\""), std::string::npos);
  EXPECT_EQ(Bytes().back(), '\n');

  // The tuning shop has since changed a line: a later start leaves the file alone.
  auto tuned = lines;
  // Only three of the nine keys are given: that the file exists is enough for CreateIfMissing to
  // return false, whatever its lines hold.
  tuned[3] = R"({"name":"Voyager","speed":3.0,"levelSpeed":2})";
  ASSERT_TRUE(sl::Files::WriteAllLines(Path(), tuned));
  const std::string before = Bytes();
  EXPECT_FALSE(TuningFile::CreateIfMissing());
  EXPECT_EQ(Bytes(), before);
}

TEST_F(TuningFileTest, EveryModelFindsItsOwnLineByName) {
  const auto lines = TuningFile::FirstRunLines();
  // The search takes the first line containing the text, so a model whose name also occurred in an
  // earlier line would get an index below i and fly with another model's tuning.
  for (size_t i = 0; i < StaticPrefabs::kRocketNames.size(); ++i)
    EXPECT_EQ(TuningFile::FindLine(lines, StaticPrefabs::kRocketNames[i]), i)
        << StaticPrefabs::kRocketNames[i];
  EXPECT_EQ(TuningFile::FindLine(lines, "USA(watch video)"), 1u);
  EXPECT_EQ(TuningFile::FindLine(lines, "USSR"), 2u);
  // The first line containing the name wins, case counts.
  EXPECT_EQ(TuningFile::FindLine({"x", "aUFOb", "UFO"}, "UFO"), 1u);
  EXPECT_EQ(TuningFile::FindLine(lines, "ufo"), std::nullopt);
}

TEST_F(TuningFileTest, RunTuningFollowsTheStateOfTheFile) {
  const TuningSaver zero{};
  const TuningSaver firstRun = TuningSaver::FirstRun("USA(watch video)");
  TuningSaver tuned = firstRun;
  tuned.speed = 3.0f;
  tuned.levelSpeed = 1;
  tuned.control = 1.2f;
  tuned.resourceTime = 1.5f;
  tuned.fuelConsumptionSpeed = 0.85f;

  struct Case {
    const char* what;
    // No file and a file with no lines are different states: the first gives the zero record
    // silently, the second the first-run tuning with one log line.
    std::optional<std::vector<std::string>> lines;  // nullopt: no file
    TuningSaver expected;
    size_t logLines;
  };
  const std::string baseLine = TuningFile::Serialize(TuningSaver::FirstRun("Base"));
  const Case cases[] = {
      {"no file", std::nullopt, zero, 0},
      {"tuned line", std::vector<std::string>{baseLine, TuningFile::Serialize(tuned)}, tuned, 0},
      {"broken line", std::vector<std::string>{baseLine, "{\"name\":\"USA(watch video)\",\"spe"},
       firstRun, 1},
      {"no line for the model", std::vector<std::string>{baseLine}, firstRun, 1},
      {"empty file", std::vector<std::string>{}, firstRun, 1},
  };
  for (const Case& c : cases) {
    // Clears the previous row's file, or "no file" would find one; remove does not fail when there
    // is nothing to delete.
    std::filesystem::remove(Path());
    if (c.lines) {
      ASSERT_TRUE(sl::Files::WriteAllLines(Path(), *c.lines));
    }
    const std::string before = c.lines ? Bytes() : "";
    sl::Log::TakeRecent();

    EXPECT_EQ(TuningFile::ReadForRun("USA(watch video)"), c.expected) << c.what;
    EXPECT_EQ(sl::Log::TakeRecent().size(), c.logLines) << c.what;
    EXPECT_EQ(sl::Files::Exists(Path()), c.lines.has_value()) << c.what;
    if (c.lines) {
      EXPECT_EQ(Bytes(), before) << c.what << ": the file is left as it was";
    }
  }
}

TEST_F(TuningFileTest, AnUnusablePathOrAHugeFileFliesTheFirstRunTuningAndSaysWhy) {
  using sl::test::TempFolder;
  const std::string model = "Voyager";
  TuningSaver tuned = TuningSaver::FirstRun(model);
  tuned.speed = 4.0f;
  const std::string tunedLine = TuningFile::Serialize(tuned);
  // Acts as a disk that fills up at the last step: fsync stays real and only the rename fails,
  // with errno set as the system call would.
  const auto failingRename = [](const char*, const char*) {
    errno = ENOSPC;
    return -1;
  };
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> make;  // the data folder, as the menu left it
    const char* says;  // part of the one warning of the run
  };
  const Case cases[] = {
      {"a folder in the file's place",
       [](const TempFolder& dir) {
         std::filesystem::create_directories(dir.Join("settings.JSON/inside"));
         EXPECT_FALSE(TuningFile::CreateIfMissing());
       },
       "is a folder, not a file"},
      {"a data folder that is a file",
       [](const TempFolder& dir) {
         TempFolder::WriteBytes(dir.Join("plain"), "notes");
         // Path() now points below a regular file, so settings.JSON can be neither created nor
         // read there.
         sl::DataFolder::Set(dir.Join("plain"));
         EXPECT_FALSE(TuningFile::CreateIfMissing());
       },
       "runs through a file"},
      {"a file over the size limit",
       [&](const TempFolder&) {
         // A readable tuned line first: the file is still not read.
         std::string bytes = tunedLine + "\n";
         // One byte over the limit, 1048577 in all. resize keeps the tuned line in front and pads
         // with 'x', so a reader that ignored the limit would return speed 4.0 and fail the test.
         bytes.resize(TuningFile::kMaxBytes + 1, 'x');
         TempFolder::WriteBytes(Path(), bytes);
         EXPECT_FALSE(TuningFile::CreateIfMissing());
       },
       "more than the 1048576"},
      {"no file, since the first-run write failed",
       [&](const TempFolder&) {
         // The replaced calls are shared by the whole process, so the old ones go back before the
         // row ends.
         const auto old = sl::Files::SetDurabilityCalls({::fsync, failingRename});
         EXPECT_FALSE(TuningFile::CreateIfMissing());
         sl::Files::SetDurabilityCalls(old);
       },
       "could not be written"},
  };
  const auto contents = [] {
    return sl::Files::Exists(Path()) ? TempFolder::ReadBytes(Path()) : "(no file)";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    sl::DataFolder::Set(dir.Path());
    c.make(dir);
    // The menu's start says it once (and the data folder once more, for its own trouble).
    const auto menuLog = sl::Log::TakeRecent();
    EXPECT_LE(menuLog.size(), 2u) << ::testing::PrintToString(menuLog);
    const std::string before = contents();

    // In the last row the file is simply absent, yet the result is not the zero record of a plain
    // missing file: the failed write earlier in the process makes the difference.
    EXPECT_EQ(TuningFile::ReadForRun(model), TuningSaver::FirstRun(model));
    const auto log = sl::Log::TakeRecent();
    // Stops the test here on an empty log, since log[0] is read next.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.says), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("first-run tuning"), std::string::npos) << log[0];
    EXPECT_EQ(contents(), before) << "the file is left as it is";
  }
}

}  // namespace
}  // namespace starlift::test
