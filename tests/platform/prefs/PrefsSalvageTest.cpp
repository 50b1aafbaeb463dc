// What makes the preference store last: its file settings, read back from the open
// database, and a damaged page that costs only the rows on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsTransaction.h"

namespace sl {
namespace {

using test::TempFolder;

class PrefsSalvageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::TakeRecent();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    Log::SetQuiet(false);
  }
  TempFolder folder;
  std::string path = folder.Join(PlayerPrefs::kFileName);
};

TEST_F(PrefsSalvageTest, EverySetIsSyncedThroughARollbackJournal) {
  PrefsDatabase database;
  std::vector<PrefEntry> entries;
  ASSERT_TRUE(database.Open(path, entries));
  // FULL (2): the journal and the database are synced at every commit, so a set that has
  // returned survives a power cut. DELETE: one file to set aside, readable read-only.
  EXPECT_EQ(database.Setting("synchronous"), "2");
  EXPECT_EQ(database.Setting("journal_mode"), "delete");
  // Each set is its own transaction: nothing is left open for a crash to lose.
  EXPECT_EQ(database.Write(false, {{"Coins", PrefEntry{"Coins", PrefKind::Int, 5, ""}}}),
            PrefsDatabase::WriteResult::Saved);
  EXPECT_EQ(database.Setting("synchronous"), "2") << "still so after a write";
}

std::string ValueOf(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "value-%03d-", i);
  return text + std::string(30, 'v');
}

TEST_F(PrefsSalvageTest, ADamagedPageCostsOnlyTheRowsOnIt) {
  // A returning player's store: many keys, and a table of records beside them.
  const PrefTableSchema runs{.name = "runs", .columns = {{"score", PrefColumnKind::Int}}};
  ASSERT_TRUE(PlayerPrefs::Open(path));
  for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), ValueOf(i));
  PlayerPrefs::DefineTable(runs);
  for (int i = 0; i < 40; ++i) PlayerPrefs::AddRow("runs", {int64_t{i}});
  PlayerPrefs::Close();

  // One page of keys broken: the one holding key 150's value (values live only in the
  // table's own pages; the key index holds the keys alone).
  std::string bytes = TempFolder::ReadBytes(path);
  constexpr size_t kPage = 4096;
  const size_t page = bytes.find(ValueOf(150)) / kPage;
  ASSERT_GT(page, 0u);
  size_t onPage = 0;
  for (size_t at = page * kPage; (at = bytes.find("value-", at)) < (page + 1) * kPage; ++at) ++onPage;
  ASSERT_GT(onPage, 1u);
  ASSERT_LT(onPage, 100u);
  std::fill(bytes.begin() + static_cast<long>(page * kPage),
            bytes.begin() + static_cast<long>((page + 1) * kPage), '\x5a');
  TempFolder::WriteBytes(path, bytes);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  const auto log = Log::TakeRecent();
  ASSERT_EQ(log.size(), 1u);
  // Every key but those on the page, the 40 records and the table's version row.
  const size_t saved = 300 - onPage + 40 + 1;
  EXPECT_NE(log[0].find("damaged"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find(std::to_string(saved) + " rows that could still be read were copied "
                        "into it, " + std::to_string(onPage) + " were lost"),
            std::string::npos)
      << log[0];

  size_t kept = 0;
  for (int i = 0; i < 300; ++i) {
    const std::string key = "key" + std::to_string(i);
    if (!PlayerPrefs::HasKey(key)) continue;
    ++kept;
    EXPECT_EQ(PlayerPrefs::GetString(key), ValueOf(i));
  }
  EXPECT_EQ(kept, 300 - onPage);
  EXPECT_FALSE(PlayerPrefs::HasKey("key150"));
  EXPECT_EQ(PlayerPrefs::DefineTable(runs), 1) << "the table comes back with its version";
  const auto rows = PlayerPrefs::Rows("runs");
  ASSERT_EQ(rows.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(std::get<int64_t>(rows[i][0]), i);

  // The fresh store is whole: it opens again without a word and takes new values.
  PlayerPrefs::SetInt("Coins", 3);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_TRUE(Log::TakeRecent().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 3);
  EXPECT_EQ(PlayerPrefs::AllEntries().size(), 300 - onPage + 1);
}

TEST_F(PrefsSalvageTest, ASalvageOfASingleRowKeepsIt) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("Coins", 42);
  PlayerPrefs::Close();
  // The key's index (the last page) broken: the table itself still gives its one row.
  std::string bytes = TempFolder::ReadBytes(path);
  constexpr size_t kPage = 4096;
  ASSERT_GE(bytes.size(), 3 * kPage);
  std::fill(bytes.end() - static_cast<long>(kPage), bytes.end(), '\x5a');
  TempFolder::WriteBytes(path, bytes);
  ASSERT_TRUE(PlayerPrefs::Open(path));
  const auto log = Log::TakeRecent();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("1 row that could still be read was copied into it"), std::string::npos) << log[0];
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 42);
}

TEST_F(PrefsSalvageTest, AnyOneDamagedPageIsMendedFromWhatIsLeftAndTheBackup) {
  // Keys, and a table of records over several pages with a page above them; the backup
  // taken at the "game over", then one key changed after it.
  const PrefTableSchema runs{.name = "runs", .columns = {{"score", PrefColumnKind::Int}, {"note", PrefColumnKind::Text}}};
  constexpr int kKeys = 60, kRows = 300;
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::DefineTable(runs);
  {
    PrefsTransaction play;
    for (int i = 0; i < kKeys; ++i) PlayerPrefs::SetString("key" + std::to_string(i), ValueOf(i));
    for (int i = 0; i < kRows; ++i) PlayerPrefs::AddRow("runs", {int64_t{i}, ValueOf(i)});
    ASSERT_TRUE(play.Commit());
  }
  ASSERT_TRUE(PlayerPrefs::Backup());
  PlayerPrefs::SetString("key7", "newer than the backup");
  PlayerPrefs::Close();
  const std::string store = TempFolder::ReadBytes(path);
  const std::string backup = TempFolder::ReadBytes(PrefsDatabase::BackupPath(path));
  constexpr size_t kPage = 4096;
  ASSERT_EQ(store.size() % kPage, 0u);
  const size_t pages = store.size() / kPage;
  ASSERT_GE(pages, 8u);

  struct Damage {
    size_t from, to;
  };
  std::vector<Damage> damages{{0, 100}};  // the header alone
  for (size_t page = 0; page < pages; ++page) damages.push_back({page * kPage, (page + 1) * kPage});
  for (const Damage& damage : damages) {
    SCOPED_TRACE("bytes " + std::to_string(damage.from) + " to " + std::to_string(damage.to));
    const std::string dir = folder.Join("at" + std::to_string(damage.from) + "-" + std::to_string(damage.to));
    std::filesystem::create_directories(dir);
    const std::string damaged = dir + "/" + PlayerPrefs::kFileName;
    std::string bytes = store;
    std::fill(bytes.begin() + static_cast<long>(damage.from), bytes.begin() + static_cast<long>(damage.to), '\0');
    TempFolder::WriteBytes(damaged, bytes);
    TempFolder::WriteBytes(PrefsDatabase::BackupPath(damaged), backup);

    ASSERT_TRUE(PlayerPrefs::Open(damaged));
    const auto log = Log::TakeRecent();
    ASSERT_LE(log.size(), 1u);
    // What the backup gave back was missing from the file: the line counted it lost first.
    if (!log.empty() && log[0].find("gave back") != std::string::npos) {
      static const std::regex counted(R"((, (about |at least )?[1-9][0-9]* (were|was) lost|cannot be told))");
      EXPECT_TRUE(std::regex_search(log[0], counted)) << log[0];
    }
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "key" + std::to_string(i);
      if (i == 7) continue;
      EXPECT_EQ(PlayerPrefs::GetString(key), ValueOf(i)) << key;
    }
    // The change after the backup stands where its page did; else the backup's value
    // does, and the line says a row came back as it was then.
    const std::string seven = PlayerPrefs::GetString("key7");
    if (damage.to == 100) {
      EXPECT_EQ(seven, "newer than the backup") << "the header alone costs nothing";
    }
    if (seven != "newer than the backup") {
      EXPECT_EQ(seven, ValueOf(7));
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find("as they were then"), std::string::npos) << log[0];
    }
    PlayerPrefs::DefineTable(runs);
    const auto rows = PlayerPrefs::Rows("runs");
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
    for (int i = 0; i < kRows; ++i) {
      EXPECT_EQ(std::get<int64_t>(rows[i][0]), i);
      EXPECT_EQ(std::get<std::string>(rows[i][1]), ValueOf(i));
    }
    PlayerPrefs::Close();
  }
}

}  // namespace
}  // namespace sl
