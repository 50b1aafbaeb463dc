/*
 * Runs the static PlayerPrefs store through process death, reopening, deletion, scratch mode,
 * damaged files and a full disk. A typical test opens the store in a temporary folder, changes it,
 * then reopens it to compare what the file gives back with what was set. The store and the log are
 * reached through static calls, so state could pass between tests; the fixture drains the log
 * before a test and closes the store after it. Log::TakeRecent also empties what it returns, so
 * where it is called decides which messages the next count covers.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"
#include "support/DiskFull.h"
#include "platform/prefs/PrefsTransaction.h"

namespace sl {
namespace {

using test::DiskFull;
using test::TempFolder;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::TakeRecent();
  }
  // Runs before the members are destroyed, so the store has let go of its file by the time the
  // folder object goes.
  void TearDown() override {
    PlayerPrefs::Close();
    Log::SetQuiet(false);
  }
  // Closing first makes the values come from the file, not from memory. A failed ASSERT here
  // leaves only this helper; the calling test runs on.
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
  }
  /// Files in the folder other than the store itself.
  std::vector<std::string> SetAside() const {
    // A leftover journal or temporary file would be listed too, so an empty result means the store
    // stands alone in the folder.
    std::vector<std::string> names = folder.Names();
    std::erase(names, PlayerPrefs::kFileName);
    return names;
  }

  TempFolder folder;
  // Built from folder, which must therefore stay declared above it: members are initialised in
  // declaration order.
  std::string path = folder.Join(PlayerPrefs::kFileName);
};

TEST_F(PlayerPrefsTest, KilledProcessLosesNoSetValue) {
  // The store is opened only in the child, and in the parent only after the wait, so no open
  // database connection crosses the fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetString("Sound", "On");
    PlayerPrefs::SetInt("Base", 1);
    PlayerPrefs::SetString("Selected", "USA(watch video)");
    PlayerPrefs::SetInt("Coins", 40);
    PlayerPrefs::SetInt("Coins", 25);
    PlayerPrefs::SetString("Sound", "Off");
    PlayerPrefs::SetInt("Best", -7);
    // SIGKILL cannot be caught, so no Close, destructor or exit handler gets a chance to save:
    // what the parent finds was written by the set calls themselves.
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Proves that the child died at the kill; an early crash or a normal exit would make the
  // comparison below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  // Entries are expected in key order, not in the order they were set, with the last value for a
  // repeated key: Coins was 40, then 25. The field that does not match the kind stays 0 or empty.
  EXPECT_EQ(PlayerPrefs::AllEntries(),
            (std::vector<PrefEntry>{{"Base", PrefKind::Int, 1, ""},
                                    {"Best", PrefKind::Int, -7, ""},
                                    {"Coins", PrefKind::Int, 25, ""},
                                    {"Selected", PrefKind::String, 0, "USA(watch video)"},
                                    {"Sound", PrefKind::String, 0, "Off"}}));
  EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(PlayerPrefsTest, NothingDoneInScratchModeIsKeptAndTheStoreComesBackAsItWas) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  const PrefTableSchema runs{"runs", 1, {{"score", PrefColumnKind::Int}}};
  PlayerPrefs::DefineTable(runs);
  PlayerPrefs::SetInt("Coins", 40);
  PlayerPrefs::SetString("Selected", "UFO");
  PlayerPrefs::AddRow("runs", {int64_t{3}});

  // The given entries stand in for the stored keys, so Coins disappears and Selected reads "Base",
  // while the table rows stay visible: one row here, two after the add below.
  PlayerPrefs::BeginScratch({PrefEntry{.key = "Selected", .kind = PrefKind::String, .stringValue = "Base"},
                             PrefEntry{.key = "Best", .kind = PrefKind::Int, .intValue = 7}});
  EXPECT_TRUE(PlayerPrefs::inScratch());
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Base");  // as the recorded run found it
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(PlayerPrefs::Rows("runs").size(), 1u);
  {
    PrefsTransaction gameOver;
    PlayerPrefs::SetInt("Coins", 1000);
    PlayerPrefs::SetInt("Best", 99);
    PlayerPrefs::AddRow("runs", {int64_t{99}});
    gameOver.Commit();
  }
  PlayerPrefs::DeleteKey("Selected");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
  EXPECT_EQ(PlayerPrefs::Rows("runs").size(), 2u);
  PlayerPrefs::EndScratch();

  EXPECT_FALSE(PlayerPrefs::inScratch());
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "UFO");
  EXPECT_FALSE(PlayerPrefs::HasKey("Best"));
  EXPECT_EQ(PlayerPrefs::Rows("runs").size(), 1u);
  // And the file never saw any of it, even when the store closes in scratch mode.
  PlayerPrefs::BeginScratch({});
  // Scratch mode is still on when Reopen closes the store, so this 5 must vanish and the saved 40
  // must come back.
  PlayerPrefs::SetInt("Coins", 5);
  Reopen();
  PlayerPrefs::DefineTable(runs);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "UFO");
  EXPECT_EQ(PlayerPrefs::Rows("runs").size(), 1u);
  EXPECT_TRUE(PlayerPrefs::AllSaved());
}

TEST_F(PlayerPrefsTest, LastSetDecidesTheKind) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Score", 12);
  PlayerPrefs::SetString("Score", "twelve");
  PlayerPrefs::SetString("Sound", "On");
  PlayerPrefs::SetInt("Sound", 0);
  // The first pass reads the values held by the session, the second the same values loaded from
  // the file after Reopen.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in this session" : "after reopening");
    EXPECT_TRUE(PlayerPrefs::HasKey("Score"));
    // Reading a string entry as an int gives the caller's default, 0 or 5 here, and does not
    // convert the text. A stored int 0, by contrast, wins over the default 9 further down.
    EXPECT_EQ(PlayerPrefs::GetInt("Score"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Score", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Score"), "twelve");
    EXPECT_TRUE(PlayerPrefs::HasKey("Sound")) << "an int of 0 is still a value";
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 9), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("sound")) << "keys are compared exactly";
    EXPECT_EQ(PlayerPrefs::AllEntries().size(), 2u);
    Reopen();
  }
}

TEST_F(PlayerPrefsTest, DeletionsLast) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Base", 1);
  PlayerPrefs::SetInt("UFO", 1);
  PlayerPrefs::SetString("Selected", "UFO");
  PlayerPrefs::DeleteKey("UFO");
  PlayerPrefs::DeleteKey("never set");
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("UFO"));
  EXPECT_EQ(PlayerPrefs::AllEntries().size(), 2u);
  PlayerPrefs::DeleteAll();
  // Set straight after DeleteAll to check the order of the two on disk: the clearing must not take
  // a later value with it.
  PlayerPrefs::SetInt("Coins", 3);
  Reopen();
  EXPECT_EQ(PlayerPrefs::AllEntries(),
            (std::vector<PrefEntry>{{"Coins", PrefKind::Int, 3, ""}}));
}

TEST_F(PlayerPrefsTest, WithoutOpenTheStoreFollowsTheDataFolder) {
  // With the store closed and no Open call, the next use has to find its own path from the data
  // folder.
  PlayerPrefs::Close();
  TempFolder other;
  DataFolder::Set(folder.Path());
  PlayerPrefs::SetInt("Coins", 5);
  EXPECT_EQ(PlayerPrefs::Path(), path);
  // Changing the folder moves the store on its next use: Coins is missing in the other folder and
  // reads 5 again once the first is set back.
  DataFolder::Set(other.Path());
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  DataFolder::Set(folder.Path());
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
  PlayerPrefs::Close();
  // TearDown does not touch the data folder setting, so the test itself stops it pointing at a
  // temporary folder that is about to go.
  DataFolder::Set("");
}

// A store with enough entries to span several pages, for damaging.
std::string RealStoreBytes(const std::string& path) {
  // Works through the same static store as the tests, so it must be called while no other store is
  // needed; it leaves the store closed, with the bytes read only after Close.
  PlayerPrefs::Open(path);
  for (int i = 0; i < 300; ++i)
    PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
  PlayerPrefs::Close();
  return TempFolder::ReadBytes(path);
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndAFreshStoreIsUsed) {
  std::string real = RealStoreBytes(folder.Join("real"));
  // More than four pages, so that damage starting at byte 4096 and the cuts by half or a quarter
  // strike pages full of entries.
  ASSERT_GT(real.size(), 4 * 4096u);
  std::string brokenPages = real;
  // Starts at the second page, leaving the database header intact, so the damage shows only in the
  // pages behind it.
  for (size_t i = 4096; i < brokenPages.size(); i += 7) brokenPages[i] = '\x5a';
  std::string badHeader = real;
  badHeader[20] = '\x33';  // reserved bytes per page, must be 0 here
  struct Case {
    const char* what;
    std::string bytes;
    bool someKept = false;  // rows of it can still be read
  };
  // The explicit length 16 keeps the zero byte that ends the SQLite header text. For the last cut,
  // a file of 8 pages, 32768 bytes, would keep 25576: six whole pages and 1000 bytes of a seventh.
  const Case cases[] = {
      {"plain text", "Coins=100\nSound=On\n"},
      {"database header, garbage after", std::string("SQLite format 3\0", 16) + std::string(5000, '\x01')},
      {"pages overwritten", brokenPages},
      {"header damaged", badHeader},
      {"cut short", real.substr(0, real.size() / 2)},
      // A quarter of its pages gone, and a page cut part-way: the whole pages left give
      // their rows; the cut page gives none, as its cells would read back half zeros.
      {"cut shorter", real.substr(0, real.size() * 3 / 4 + 1000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder here;
    std::string store = here.Join(PlayerPrefs::kFileName);
    TempFolder::WriteBytes(store, c.bytes);
    Log::TakeRecent();

    EXPECT_TRUE(PlayerPrefs::Open(store));
    std::vector<std::string> logged = Log::TakeRecent();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].find_first_of("\r\n"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("a fresh store made: "), std::string::npos) << logged[0];
    // Whatever could still be read is back, and only that: nothing made up.
    const size_t salvaged = PlayerPrefs::AllEntries().size();
    // The plain text case matters here too: its "Coins=100" must not be turned into an entry, as
    // that key does not start with "key".
    for (const PrefEntry& entry : PlayerPrefs::AllEntries()) {
      EXPECT_TRUE(entry.key.starts_with("key")) << entry.key;
      EXPECT_EQ(entry.stringValue, std::string(40, 'v')) << entry.key;
    }
    if (c.someKept) {
      EXPECT_GT(salvaged, 0u);
      // The two counts must add up to the 300 entries written: with 210 copied, the line has to
      // say that 90 were lost.
      EXPECT_NE(logged[0].find(std::to_string(salvaged) + " rows that could still be read were "
                               "copied into it, " + std::to_string(300 - salvaged) + " were lost"),
                std::string::npos) << logged[0];
    }
    PlayerPrefs::SetInt("Coins", 8);
    EXPECT_TRUE(PlayerPrefs::AllSaved());
    // Coins cannot be among the salvaged keys, so it adds exactly one entry.
    EXPECT_EQ(PlayerPrefs::AllEntries().size(), salvaged + 1);

    std::vector<std::string> names = here.Names();
    std::erase(names, PlayerPrefs::kFileName);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with(std::string(PlayerPrefs::kFileName) + ".corrupt-"));
    EXPECT_EQ(TempFolder::ReadBytes(here.Join(names[0])), c.bytes) << "kept byte for byte";

    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::Open(store));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 8);
    // A silent second open shows that the damage was dealt with once and the replacement file is
    // sound enough to load.
    EXPECT_TRUE(Log::TakeRecent().empty());
    PlayerPrefs::Close();
  }
}

TEST_F(PlayerPrefsTest, StoreDamagedWhileOpenIsRebuiltFromTheSessionValues) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Coins", 30);
  PlayerPrefs::SetString("Selected", "UFO");
  // The file now holds none of the earlier values, so Coins and Selected can only come back from
  // the session's memory. The next set is what runs into the damage.
  TempFolder::WriteBytes(path, "overwritten by something else");
  Log::TakeRecent();

  PlayerPrefs::SetInt("Best", 4);
  EXPECT_EQ(Log::TakeRecent().size(), 1u);
  EXPECT_TRUE(PlayerPrefs::AllSaved());
  EXPECT_EQ(SetAside().size(), 1u);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 30);
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "UFO");
  EXPECT_EQ(PlayerPrefs::GetInt("Best"), 4);
}

TEST_F(PlayerPrefsTest, EmptyFileIsAnEmptyStoreNotDamage) {
  TempFolder::WriteBytes(path, "");
  EXPECT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Base", 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Base"), 1);
  EXPECT_TRUE(SetAside().empty());
  EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsValuesAndSavesThemLater) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Coins", 1);
  {
    DiskFull full;
    PlayerPrefs::SetInt("Coins", 50);
    PlayerPrefs::SetString("Sound", "Off");
    // Set, delete and set again while saving fails: the final 60 must win over both the earlier 50
    // and the deletion when the changes are written at last.
    PlayerPrefs::DeleteKey("Coins");
    PlayerPrefs::SetInt("Coins", 60);
  }
  EXPECT_EQ(Log::TakeRecent().size(), 1u) << "one line for the failure, not one per set";
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 60);
  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "Off");
  // The disk works again here, but nothing is retried until the next change; setting Best below
  // carries the waiting changes with it.
  EXPECT_FALSE(PlayerPrefs::AllSaved());

  PlayerPrefs::SetInt("Best", 9);
  EXPECT_TRUE(PlayerPrefs::AllSaved());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 60);
  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "Off");
  EXPECT_EQ(PlayerPrefs::GetInt("Best"), 9);
}

TEST_F(PlayerPrefsTest, UnusableFileLeavesASessionOnlyStore) {
  EXPECT_FALSE(PlayerPrefs::Open(folder.Path()));  // a folder, not a file
  EXPECT_EQ(Log::TakeRecent().size(), 1u);
  PlayerPrefs::SetInt("Coins", 4);
  PlayerPrefs::SetString("Sound", "On");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "On");
  EXPECT_FALSE(PlayerPrefs::AllSaved());
  // The failed open was reported once and drained above; sets in a session-only store add no
  // further lines.
  EXPECT_TRUE(Log::TakeRecent().empty());
}

}  // namespace
}  // namespace sl
