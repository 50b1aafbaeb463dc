// What makes the preference store last: its file settings, read back from the open
// database, and a damaged page that costs only the rows on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsDatabase.h"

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

}  // namespace
}  // namespace sl
