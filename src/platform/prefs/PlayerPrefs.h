#pragma once
// The player's preferences: whole numbers and strings under string keys, kept in one
// SQLite file in the data folder. Every set is on disk when it returns, so a crash or a
// kill a moment later loses nothing.
//
// One value per key: the last set decides its kind; reading it as the other kind gives
// the default (0 or ""). A damaged file is set aside, logged, and replaced by a fresh
// store; if saving fails (disk full, read-only folder) values still hold for the session
// and are saved with the next set that succeeds.
#include <string>
#include <vector>

#include "platform/prefs/PrefEntry.h"
#include "platform/prefs/PrefTable.h"

namespace sl {

class PlayerPrefs {
 public:
  /// Uses the store at `path` (created if missing). Without a call, the store is
  /// "prefs.sqlite3" in the data folder, opened on first use and again whenever the data
  /// folder changes. False when the file could not be used at all and preferences last
  /// only for this session (logged).
  static bool Open(const std::string& path);
  /// Saves what is still unsaved if it can, and lets go of the file.
  static void Close();
  /// The file in use, or "" before the first use.
  static std::string Path();

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// Every key with its kind and value, sorted by key.
  static std::vector<PrefEntry> AllEntries();
  /// A key whose value is a secret: tools list it without its value, and a recorded run's
  /// copy of the store leaves it out (the game names its secret keys at start).
  static void MarkSecret(const std::string& key);
  static bool IsSecret(const std::string& key);
  /// Whether every change so far has reached the file.
  static bool AllSaved();
  /// Brings the second copy of the store ("prefs.backup.sqlite3") up to date with the file,
  /// when everything has reached it (not in a transaction or a scratch store). The game
  /// calls it where progress is made: a game over, a purchase, a reset. False when it did
  /// not write one.
  static bool Backup();
  /// Why the last save did not reach the file ("database or disk is full", "the
  /// preference file is not open"), or "" when it did.
  static std::string SaveProblem();

  /// Holds saving back until the matching EndTransaction: the changes made in between
  /// (sets, deletions, table rows) reach the file together in one SQLite transaction.
  /// Reads see every change at once. Transactions nest; the outermost end saves.
  static void BeginTransaction();
  /// Ends the innermost transaction; the outermost one saves. False when that save failed
  /// (the changes stay for the session and go out, still together, with the next save that
  /// works) or when no transaction was open.
  static bool EndTransaction();
  static bool InTransaction();

  /// Makes the table known: its rows in the file are read (columns missing from the file
  /// read as 0 or ""), and the file's table is created or given its missing columns with
  /// the next save. Calling it again with the same schema changes nothing. Returns the
  /// version the file held (0: no such table yet; above schema.version: written by a
  /// newer game, whose rows are read as far as the columns are known), or -1 for a
  /// schema with a bad name (logged).
  static int DefineTable(const PrefTableSchema& schema);
  /// Appends a row (one value per column, converted to the column's kind; missing values
  /// are 0 or ""). Ignored, with one error line, for a table not defined.
  static void AddRow(const std::string& table, PrefRow row);
  /// Every row, oldest first; empty for a table not defined.
  static std::vector<PrefRow> Rows(const std::string& table);
  /// Removes every row of the table.
  static void ClearTable(const std::string& table);

  /// Scratch mode, for replays: from BeginScratch on, the keys read as `entries` (the
  /// store as a recorded run found it; tables keep their rows) and every change stays in
  /// memory; EndScratch drops those changes and brings the store back as it was, so
  /// nothing done in between reaches the file. Closing the store ends it too.
  static void BeginScratch(const std::vector<PrefEntry>& entries);
  static void EndScratch();
  static bool inScratch();

  /// The store's default file name in the data folder.
  static constexpr const char* kFileName = "prefs.sqlite3";
};

}  // namespace sl
