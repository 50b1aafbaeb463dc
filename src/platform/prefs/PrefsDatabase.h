#pragma once
// Private to the preference store: the SQLite file behind PlayerPrefs. Game code does not
// include this header.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefEntry.h"
#include "platform/prefs/PrefsTables.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sl {

class PrefsDatabase {
 public:
  /// A key's new value, or nullopt for a removed key.
  using Changes = std::map<std::string, std::optional<PrefEntry>>;
  enum class WriteResult { Saved, Failed, Damaged };

  PrefsDatabase() = default;
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;
  ~PrefsDatabase() { Close(); }

  /// Opens the file and reads every entry. A file that is not a database or is damaged is
  /// renamed to "<path>.corrupt-<time>" and a fresh one is made (one error line). False
  /// (logged) when no usable file could be had.
  bool Open(const std::string& path, std::vector<PrefEntry>& entries);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  /// The value of a setting of the open database as SQLite reports it ("PRAGMA name"),
  /// e.g. "delete" for journal_mode, "2" (FULL) for synchronous; "" when closed.
  std::string Setting(const std::string& pragma) const;

  /// Applies the changes (after removing every key when clearFirst) and the table changes
  /// in one transaction, synced to disk before it returns. A failure is logged once until
  /// saving works again.
  WriteResult Write(bool clearFirst, const Changes& changes,
                    const std::vector<PrefTableChange>& tables = {});
  /// The second copy beside the store: "prefs.backup.sqlite3" for "prefs.sqlite3".
  static std::string BackupPath(const std::string& path);
  /// Writes the whole store, as it is on disk now, to BackupPath atomically (synced, then
  /// renamed into place); false (logged) when it could not. A damaged store is mended from
  /// its own readable pages and then from this copy.
  bool WriteBackup();
  /// Why the last write failed, as SQLite says it ("database or disk is full"); "" after
  /// one that worked.
  const std::string& problem() const { return problem_; }
  /// Reads a table's rows and recorded version (0 when absent). False, logged, when the
  /// file cannot be read; the rows are then empty.
  bool LoadTable(const PrefTableSchema& schema, std::vector<PrefRow>& rows, int& version);

  /// Runs after every statement of a save. Kill tests stop the process there, between two
  /// statements of one transaction; nothing else sets it.
  static inline std::function<void()> afterStatementForTests;

 private:
  enum class Opened { Ok, Failed, Damaged };
  Opened TryOpen(std::vector<PrefEntry>& entries, std::string& problem);
  bool Load(std::vector<PrefEntry>& entries, std::string& problem, Opened& outcome);
  /// Renames the file (and any journal beside it); the new name, or "" on failure.
  std::string SetAside();
  std::string LastError() const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  bool failing_ = false;
  std::string problem_;
};

}  // namespace sl
