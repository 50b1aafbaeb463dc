#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/files/StorageSync.h"
#include "platform/prefs/PrefsSalvage.h"

namespace sl {

namespace fs = std::filesystem;

namespace {

// DELETE journal with FULL sync: each set is one committed transaction whose journal and
// database pages are synced before the call returns. WAL would sync less, but it needs a
// shared-memory file beside the store and cannot even read a store in a read-only folder;
// the game saves a handful of values per run, so the extra sync costs nothing noticeable.
constexpr const char* kSetup =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;";
// The value column has no declared type, so SQLite keeps each value as it was bound:
// INTEGER for whole numbers, TEXT for strings. That is the entry's kind.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelect = "SELECT key, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM prefs";

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// quick_check lists every fault on its own line; the log gets one line.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  constexpr size_t kMax = 160;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

std::string PrefsDatabase::LastError() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open the file";
}

bool PrefsDatabase::Open(const std::string& path, std::vector<PrefEntry>& entries) {
  Close();
  path_ = path;
  failing_ = false;
  entries.clear();
  std::string problem;
  Opened outcome = TryOpen(entries, problem);
  if (outcome == Opened::Ok) return true;
  if (outcome == Opened::Failed) {
    Log::Error("Preferences: cannot open " + path + ": " + problem +
               "; preferences will last only this session");
    return false;
  }

  // Damaged: keep the bad file for whoever wants to look at it, start a fresh store.
  std::string kept = SetAside();
  if (kept.empty()) {
    Log::Error("Preferences: " + path + " is damaged (" + problem +
               ") and cannot be moved aside; preferences will last only this session");
    return false;
  }
  entries.clear();
  std::string again;
  if (TryOpen(entries, again) != Opened::Ok) {
    Close();
    Log::Error("Preferences: " + path + " is damaged (" + problem + "), kept as " + kept +
               "; a new store cannot be made (" + again +
               "); preferences will last only this session");
    return false;
  }
  // Whatever the damaged file still gives goes into the fresh store before anything else,
  // then what the backup has that it no longer gave.
  PrefsSalvage::Count salvaged = PrefsSalvage::Copy(kept, db_);
  PrefsSalvage::FromBackup(BackupPath(path_), db_, salvaged);
  if (salvaged.saved > 0 || salvaged.fromBackup > 0) {
    Close();
    if (TryOpen(entries, again) != Opened::Ok) {
      Close();
      Log::Error("Preferences: " + path + " is damaged (" + problem + "), kept as " + kept +
                 "; the fresh store cannot be read back (" + again +
                 "); preferences will last only this session");
      return false;
    }
  }
  Log::Error("Preferences: " + path + " is damaged (" + problem + "); kept as " + kept +
             " and a fresh store made: " + salvaged.Describe());
  StorageSync::Changed();  // the file set aside and the fresh store with what was saved
  return true;
}

std::string PrefsDatabase::BackupPath(const std::string& path) {
  constexpr std::string_view kSuffix = ".sqlite3";
  if (path.ends_with(kSuffix)) return path.substr(0, path.size() - kSuffix.size()) + ".backup" + std::string(kSuffix);
  return path + ".backup";
}

bool PrefsDatabase::WriteBackup() {
  if (db_ == nullptr) return false;
  sqlite3_int64 size = 0;
  unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
  if (image == nullptr) {
    Log::Warning("Preferences: cannot copy " + path_ + " for its backup: " + LastError());
    return false;
  }
  const bool written = Files::WriteAllBytes(BackupPath(path_), std::string_view(reinterpret_cast<const char*>(image),
                                                                                 static_cast<size_t>(size)));
  sqlite3_free(image);
  return written;
}

std::string PrefsDatabase::Setting(const std::string& pragma) const {
  if (db_ == nullptr) return {};
  sqlite3_stmt* statement = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(db_, ("PRAGMA " + pragma).c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    if (text != nullptr) value = reinterpret_cast<const char*>(text);
  }
  sqlite3_finalize(statement);
  return value;
}

PrefsDatabase::Opened PrefsDatabase::TryOpen(std::vector<PrefEntry>& entries,
                                            std::string& problem) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    problem = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return Opened::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another copy of the game writing at the same moment gets a short wait, not a failure.
  sqlite3_busy_timeout(db_, 1000);

  auto fail = [&](int code) {
    problem = LastError();
    Close();
    return IsDamage(code) ? Opened::Damaged : Opened::Failed;
  };
  // The first statement reads the header: a file that is not a database fails here.
  if ((rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK)
    return fail(rc);
  std::string verdict;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW)
    if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) return fail(rc);
  if (verdict != "ok") {
    problem = OneLine(verdict);
    Close();
    return Opened::Damaged;
  }

  if ((rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  Opened outcome = Opened::Ok;
  if (!Load(entries, problem, outcome)) {
    Close();
    return outcome;
  }
  if ((rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, kRemove, -1, &remove_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, kClear, -1, &clear_, nullptr)) != SQLITE_OK)
    return fail(rc);
  return Opened::Ok;
}

bool PrefsDatabase::Load(std::vector<PrefEntry>& entries, std::string& problem,
                         Opened& outcome) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelect, -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    // The table exists (made above) but not with our columns: not a preference store.
    problem = LastError();
    outcome = (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? Opened::Damaged : Opened::Failed;
    return false;
  }
  size_t skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    PrefEntry entry;
    const unsigned char* key = sqlite3_column_text(select, 0);
    if (key == nullptr) { ++skipped; continue; }
    // By length, not up to the first NUL: keys and strings may hold any bytes.
    entry.key.assign(reinterpret_cast<const char*>(key),
                     static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 value = sqlite3_column_int64(select, 1);
        constexpr sqlite3_int64 lo = std::numeric_limits<int>::min();
        constexpr sqlite3_int64 hi = std::numeric_limits<int>::max();
        entry.kind = PrefKind::Int;
        entry.intValue = static_cast<int>(value < lo ? lo : value > hi ? hi : value);
        break;
      }
      case SQLITE_TEXT:
        entry.kind = PrefKind::String;
        entry.stringValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                 static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        break;
      default:
        ++skipped;
        continue;
    }
    entries.push_back(std::move(entry));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    problem = LastError();
    outcome = IsDamage(rc) ? Opened::Damaged : Opened::Failed;
    return false;
  }
  if (skipped > 0)
    Log::Warning("Preferences: " + std::to_string(skipped) + " entries in " + path_ +
                 " are neither a number nor a string and were ignored");
  return true;
}

std::string PrefsDatabase::SetAside() {
  std::string base = path_ + ".corrupt-" + Timestamp();
  std::string kept = base;
  for (int n = 2; Exists(kept); ++n) kept = base + "-" + std::to_string(n);
  if (std::rename(path_.c_str(), kept.c_str()) != 0) return {};
  // A journal left beside a damaged store belongs to it; a fresh store must not replay it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::string side = path_ + suffix;
    if (Exists(side) && std::rename(side.c_str(), (kept + suffix).c_str()) != 0) {
      std::error_code error;
      fs::remove(side, error);
    }
  }
  return kept;
}

bool PrefsDatabase::LoadTable(const PrefTableSchema& schema, std::vector<PrefRow>& rows,
                              int& version) {
  rows.clear();
  version = 0;
  if (db_ == nullptr) return false;
  if (PrefsTables::Load(db_, schema, rows, version) == SQLITE_OK) return true;
  Log::Error("Preferences: cannot read the table \"" + schema.name + "\" of " + path_ + ": " +
             LastError() + "; it starts empty this session");
  rows.clear();
  return false;
}

PrefsDatabase::WriteResult PrefsDatabase::Write(bool clearFirst, const Changes& changes,
                                                const std::vector<PrefTableChange>& tables) {
  if (db_ == nullptr) {
    problem_ = "the preference file is not open";
    return WriteResult::Failed;
  }
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  auto run = [&](sqlite3_stmt* statement) {
    rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (afterStatementForTests) afterStatementForTests();
    return rc == SQLITE_DONE;
  };
  bool ok = rc == SQLITE_OK && (!clearFirst || run(clear_));
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const auto& [key, entry] = *it;
    sqlite3_stmt* statement = entry ? upsert_ : remove_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (entry && entry->kind == PrefKind::Int)
      sqlite3_bind_int64(statement, 2, entry->intValue);
    else if (entry)
      sqlite3_bind_text(statement, 2, entry->stringValue.data(),
                        static_cast<int>(entry->stringValue.size()), SQLITE_TRANSIENT);
    ok = run(statement);
  }
  for (auto it = tables.begin(); ok && it != tables.end(); ++it)
    ok = (rc = PrefsTables::Apply(db_, *it, afterStatementForTests)) == SQLITE_OK;
  if (ok) {
    ok = (rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK;
    if (afterStatementForTests) afterStatementForTests();
  }
  if (!ok) {
    std::string reason = LastError();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    problem_ = reason;
    if (IsDamage(rc)) return WriteResult::Damaged;
    if (!failing_)
      Log::Error("Preferences: cannot save to " + path_ + ": " + reason +
                 "; values are kept for this session and saved when possible");
    failing_ = true;
    return WriteResult::Failed;
  }
  if (failing_) Log::Info("Preferences: saving to " + path_ + " works again");
  failing_ = false;
  problem_.clear();
  StorageSync::Changed();
  return WriteResult::Saved;
}

void PrefsDatabase::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &remove_, &clear_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace sl
