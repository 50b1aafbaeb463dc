#pragma once
// Private to the preference store: the SQLite file behind PlayerPrefs. Game code does not
// include this header.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefEntry.h"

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

  /// Applies the changes (after removing every key when clearFirst) in one transaction,
  /// synced to disk before it returns. A failure is logged once until saving works again.
  WriteResult Write(bool clearFirst, const Changes& changes);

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
};

}  // namespace sl
