// Tables of rows beside the preference keys, and transactions that write keys and rows
// together: kept across restarts, migrated by adding columns, all-or-nothing under a kill.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/files/TempFolder.h"
#include "support/DiskFull.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsTransaction.h"
#include "support/SaveCuts.h"

namespace sl {
namespace {

using test::DiskFull;
using test::TempFolder;

// Column order fixes cell order: cell 0 is the score and cell 1 the model. Several tests rely on
// version 1 being what DefineTable reports once the table has been saved.
const PrefTableSchema kRuns{
    .name = "runs",
    .version = 1,
    .columns = {{"score", PrefColumnKind::Int}, {"model", PrefColumnKind::Text}},
};

// The int64_t parameter matches the integer type a cell holds, so callers can pass plain int
// literals.
PrefRow RunRow(int64_t score, const std::string& model) { return {score, model}; }

class PrefTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::TakeRecent();
  }
  void TearDown() override {
    // The hook is static and would outlive the test, so it is cleared, and before Close, so that
    // it cannot run while the store closes.
    PrefsDatabase::afterStatementForTests = nullptr;
    PlayerPrefs::Close();
    Log::SetQuiet(false);
  }
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
  }
  /// Runs SQL on the file with a connection of its own, as another program would.
  void Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // On failure SQLite allocates the message, which the caller must release; sqlite3_free accepts
    // null, so the success path needs no check.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  /// Rows of `table` as another program reads them now, "score:model" per row.
  std::vector<std::string> OnDisk(const std::string& table) const {
    // Being a separate connection, it sees only committed data. A table that does not exist makes
    // the prepare fail and gives an empty list, the same as a table without rows. Ordering by id
    // gives the rows in the order they were added.
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT score, model FROM " + table + " ORDER BY id").c_str(), -1, &read,
                           nullptr) == SQLITE_OK)
      while (sqlite3_step(read) == SQLITE_ROW)
        rows.push_back(std::to_string(sqlite3_column_int64(read, 0)) + ":" +
                       reinterpret_cast<const char*>(sqlite3_column_text(read, 1)));
    sqlite3_finalize(read);
    sqlite3_close(db);
    return rows;
  }

  TempFolder folder;
  std::string path = folder.Join(PlayerPrefs::kFileName);
};

TEST_F(PrefTablesTest, RowsAreKeptInOrderAcrossRestartsAndFittedToTheirColumns) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::DefineTable(kRuns), 0) << "a new table";
  EXPECT_TRUE(OnDisk("runs").empty()) << "defining writes nothing";
  PlayerPrefs::AddRow("runs", RunRow(12, "Base"));
  PlayerPrefs::AddRow("runs", {int64_t{7}});                       // model missing: ""
  // The text in the int column becomes 0, the 3 in the text column becomes "3" and the third cell
  // is dropped, giving the expected row 0, "3".
  PlayerPrefs::AddRow("runs", {std::string("x"), int64_t{3}, int64_t{9}});  // wrong kinds, extra cell
  PlayerPrefs::AddRow("nowhere", RunRow(1, "UFO"));
  EXPECT_EQ(Log::TakeRecent().size(), 1u) << "a row for an unknown table is dropped, said once";
  const std::vector<PrefRow> expected{RunRow(12, "Base"), RunRow(7, ""), RunRow(0, "3")};
  EXPECT_EQ(PlayerPrefs::Rows("runs"), expected);
  EXPECT_EQ(OnDisk("runs"), (std::vector<std::string>{"12:Base", "7:", "0:3"})) << "each add is saved";

  Reopen();
  EXPECT_FALSE(PlayerPrefs::Rows("runs").empty()) << "a defined table is read again at open";
  // DefineTable returns the version found in the file: 0 when the table was new, 1 now that rows
  // have been saved under this schema.
  EXPECT_EQ(PlayerPrefs::DefineTable(kRuns), 1);
  EXPECT_EQ(PlayerPrefs::Rows("runs"), expected);
  // Clearing and then adding must reach the file in that order, leaving the row with 40 alone
  // after the restart.
  PlayerPrefs::ClearTable("runs");
  PlayerPrefs::AddRow("runs", RunRow(40, "UFO"));
  Reopen();
  EXPECT_EQ(PlayerPrefs::Rows("runs"), (std::vector<PrefRow>{RunRow(40, "UFO")}));
  EXPECT_TRUE(PlayerPrefs::Rows("nowhere").empty());
}

TEST_F(PrefTablesTest, OlderAndNewerFilesAreReadAndMissingColumnsAdded) {
  // Written by an older game: no "model" column, no version. And by a newer one: version 3
  // with a column this game does not know.
  Sql("CREATE TABLE runs (id INTEGER PRIMARY KEY, score INTEGER NOT NULL DEFAULT 0);"
      "INSERT INTO runs (score) VALUES (5), (9);"
      "CREATE TABLE prefs_tables (name TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL);"
      "CREATE TABLE later (id INTEGER PRIMARY KEY, score INTEGER, model TEXT, extra TEXT);"
      "INSERT INTO later (score, model, extra) VALUES (3, 'USSR', 'kept');"
      "INSERT INTO prefs_tables VALUES ('later', 3);");
  ASSERT_TRUE(PlayerPrefs::Open(path));
  // The table exists but has no row in prefs_tables, so its version counts as 0, and its two old
  // rows read with an empty model.
  EXPECT_EQ(PlayerPrefs::DefineTable(kRuns), 0);
  EXPECT_EQ(PlayerPrefs::Rows("runs"), (std::vector<PrefRow>{RunRow(5, ""), RunRow(9, "")}));
  PrefTableSchema later = kRuns;
  // Asks for version 1 of a table the file records as version 3. The stored 3 is returned, and the
  // unknown extra column does not show up in the rows.
  later.name = "later";
  EXPECT_EQ(PlayerPrefs::DefineTable(later), 3) << "the newer game's version is reported";
  EXPECT_EQ(PlayerPrefs::Rows("later"), (std::vector<PrefRow>{RunRow(3, "USSR")}));

  PlayerPrefs::AddRow("runs", RunRow(11, "Fighter"));
  PlayerPrefs::AddRow("later", RunRow(4, "UFO"));
  Reopen();
  EXPECT_EQ(PlayerPrefs::DefineTable(kRuns), 1) << "the column was added and the version recorded";
  EXPECT_EQ(PlayerPrefs::Rows("runs"), (std::vector<PrefRow>{RunRow(5, ""), RunRow(9, ""), RunRow(11, "Fighter")}));
  EXPECT_EQ(PlayerPrefs::DefineTable(later), 3) << "never lowered";
  EXPECT_EQ(PlayerPrefs::Rows("later").size(), 2u);
  // Neither the missing column nor the newer version counts as a problem worth a log line.
  EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(PrefTablesTest, BadSchemasAreRefused) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  auto with = [](std::string name, int version, std::vector<PrefColumn> columns) {
    return PrefTableSchema{std::move(name), version, std::move(columns)};
  };
  const PrefColumn score{"score", PrefColumnKind::Int};
  // Table and column names cannot be bound as SQL parameters, so they have to be plain
  // identifiers. SQLite reserves names starting with sqlite_, and "id" would clash with the row
  // key column. Version 0 is refused too, as that number already means a table with no recorded
  // version.
  const PrefTableSchema bad[] = {
      with("", 1, {score}),
      with("runs; DROP TABLE prefs", 1, {score}),
      with("prefs", 1, {score}),
      with("sqlite_master", 1, {score}),
      with("9runs", 1, {score}),
      with("runs", 0, {score}),
      with("runs", 1, {}),
      with("runs", 1, {score, score}),
      with("runs", 1, {{"id", PrefColumnKind::Int}}),
      with("runs", 1, {{"my score", PrefColumnKind::Int}}),
  };
  for (const PrefTableSchema& schema : bad) {
    SCOPED_TRACE(schema.name);
    EXPECT_EQ(PlayerPrefs::DefineTable(schema), -1);
    // Taking the lines inside the loop ties one message to one refused schema; a single count
    // after the loop could hide a silent refusal behind a double report.
    EXPECT_EQ(Log::TakeRecent().size(), 1u);
  }
  // A set after the refusals shows that a rejected schema leaves nothing behind that would spoil
  // later saves.
  PlayerPrefs::SetInt("Coins", 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1) << "the store is untouched";
}

TEST_F(PrefTablesTest, ATransactionHoldsKeysAndRowsBackAndWritesThemTogether) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::DefineTable(kRuns);
  PlayerPrefs::SetInt("Coins", 10);
  {
    PrefsTransaction run;
    PlayerPrefs::SetInt("Best", 12);
    {
      // Ends by leaving its scope without a Commit call, and the 22 still counts: leaving the
      // scope ends a transaction and does not roll it back.
      PrefsTransaction inner;  // nested: only the outer end saves
      PlayerPrefs::SetInt("Coins", 22);
    }
    PlayerPrefs::AddRow("runs", RunRow(12, "Base"));
    PlayerPrefs::DeleteKey("Score");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 22) << "reads see the changes at once";
    // Changes are visible to reads but still waiting for the file, which is why AllSaved is false
    // although no save has failed.
    EXPECT_FALSE(PlayerPrefs::AllSaved());
    EXPECT_TRUE(OnDisk("runs").empty()) << "nothing reaches the file before the end";
    EXPECT_TRUE(run.Commit());
  }
  EXPECT_TRUE(PlayerPrefs::AllSaved());
  // Commit has already ended the outer transaction, so its destructor must not leave one open or
  // end a second.
  EXPECT_FALSE(PlayerPrefs::InTransaction());
  EXPECT_FALSE(PlayerPrefs::EndTransaction()) << "none open";
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 22);
  EXPECT_EQ(PlayerPrefs::GetInt("Best"), 12);
  EXPECT_EQ(PlayerPrefs::Rows("runs"), (std::vector<PrefRow>{RunRow(12, "Base")}));
}

// A transaction of the shape a finished run saves: three keys and a row.
void SaveRun(int n) {
  // No Commit call: the save happens when run is destroyed at the closing brace. The values depend
  // on n, so a mix of two runs would show: run 2 has Best 2, Coins 20, Score 2 and a second row.
  PrefsTransaction run;
  PlayerPrefs::SetInt("Best", n);
  PlayerPrefs::SetInt("Coins", n * 10);
  PlayerPrefs::SetInt("Score", n);
  PlayerPrefs::AddRow("runs", RunRow(n, "Base"));
}

TEST_F(PrefTablesTest, AKillBetweenAnyTwoStatementsKeepsTheWholeTransactionOrNone) {
  // The child saves run 1, then run 2, cut off after statement k of run 2's save (the last
  // one is the commit); each cut gets a store of its own.
  auto store = [&](int cut) { return folder.Join("cut" + std::to_string(cut) + ".sqlite3"); };
  int keptRun2 = 0;
  const int cuts = test::ForEachSaveCut(
      [&](int cut) {
        PlayerPrefs::Open(store(cut));
        PlayerPrefs::DefineTable(kRuns);
        // Run 1 is saved in full before the cut is armed, so the statements being counted belong
        // to run 2.
        SaveRun(1);
        test::CutAfterStatement(cut);
        SaveRun(2);
      },
      [&](int cut, bool cutOff) {
        ASSERT_TRUE(PlayerPrefs::Open(store(cut)));
        PlayerPrefs::DefineTable(kRuns);
        const int best = PlayerPrefs::GetInt("Best");
        // The checks after this derive from best: 1 demands Coins 10, Score 1 and one row, 2
        // demands Coins 20, Score 2 and two rows. A half-written run 2 fails at least one of them.
        ASSERT_TRUE(best == 1 || best == 2);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), best * 10);
        EXPECT_EQ(PlayerPrefs::GetInt("Score"), best);
        EXPECT_EQ(PlayerPrefs::Rows("runs").size(), static_cast<size_t>(best));
        PlayerPrefs::Close();
        if (!cutOff) {
          EXPECT_EQ(best, 2) << "a save that finished is kept";
        }
        // Adds 1 only when the child was cut off and run 2 was nevertheless in the file.
        keptRun2 += cutOff && best == 2;
      });
  EXPECT_GE(cuts - keptRun2, 4) << "a statement per key and row at least, all inside the transaction";
  // Zero would mean that no cut fell after the commit; two or more would mean that run 2 was
  // already on disk before the save's last statement.
  EXPECT_EQ(keptRun2, 1) << "only a cut after the commit keeps run 2";
}

TEST_F(PrefTablesTest, AFailedSaveKeepsTheTransactionWholeForLater) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::DefineTable(kRuns);
  SaveRun(1);
  {
    // Declared before run, so it is destroyed after it: the disk stays full through the whole life
    // of the transaction.
    DiskFull full;
    PrefsTransaction run;
    PlayerPrefs::SetInt("Best", 2);
    PlayerPrefs::AddRow("runs", RunRow(2, "UFO"));
    EXPECT_FALSE(run.Commit());
  }
  EXPECT_EQ(PlayerPrefs::Rows("runs").size(), 2u) << "held for the session";
  // The file still holds run 1 alone, while the session already shows both rows: the failed
  // transaction left no part of itself on disk.
  EXPECT_EQ(OnDisk("runs"), (std::vector<std::string>{"1:Base"}));
  PlayerPrefs::SetString("Sound", "On");  // the next save that works takes everything
  EXPECT_TRUE(PlayerPrefs::AllSaved());
  Reopen();
  PlayerPrefs::DefineTable(kRuns);
  EXPECT_EQ(PlayerPrefs::GetInt("Best"), 2);
  EXPECT_EQ(PlayerPrefs::Rows("runs"), (std::vector<PrefRow>{RunRow(1, "Base"), RunRow(2, "UFO")}));
}

TEST_F(PrefTablesTest, AStoreDamagedWhileOpenIsRebuiltWithItsRows) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::DefineTable(kRuns);
  SaveRun(1);
  TempFolder::WriteBytes(path, "overwritten by something else");
  Log::TakeRecent();
  // This save meets the overwritten file. Row 1 is no longer on disk, so the rebuilt store must
  // take it from memory along with the new run.
  SaveRun(2);
  EXPECT_EQ(Log::TakeRecent().size(), 1u);
  Reopen();
  PlayerPrefs::DefineTable(kRuns);
  EXPECT_EQ(PlayerPrefs::GetInt("Best"), 2);
  EXPECT_EQ(PlayerPrefs::Rows("runs"), (std::vector<PrefRow>{RunRow(1, "Base"), RunRow(2, "Base")}));
}

}  // namespace
}  // namespace sl
