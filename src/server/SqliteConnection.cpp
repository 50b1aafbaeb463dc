#include "server/SqliteConnection.h"

#include <sqlite3.h>

namespace starlift::server {

int64_t CellInt(const SqlRow& row, size_t column) {
  if (column >= row.size() || !row[column]) return 0;
  return std::stoll(*row[column]);
}

std::string CellText(const SqlRow& row, size_t column) {
  if (column >= row.size() || !row[column]) return {};
  return *row[column];
}

SqliteConnection::SqliteConnection(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqlError("cannot open " + path + ": " + why);
  }
  sqlite3_busy_timeout(db_, 10000);
  // WAL stays set in the file: asking again while another connection writes would be
  // refused as busy, so only the first connection to a new file asks.
  const auto mode = Query("PRAGMA journal_mode", {});
  if (mode.empty() || CellText(mode[0], 0) != "wal") Query("PRAGMA journal_mode=WAL", {});
  Query("PRAGMA synchronous=NORMAL", {});
  Query("PRAGMA foreign_keys=ON", {});
  // Board reads jump around a large index: map the file, so every connection reads the same
  // pages the OS keeps, instead of each filling a cache of its own.
  Query("PRAGMA mmap_size=1073741824", {});
}

SqliteConnection::~SqliteConnection() {
  for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

std::vector<SqlRow> SqliteConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt*& statement = prepared_[sql];
  if (statement == nullptr &&
      sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    prepared_.erase(sql);
    throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_) + " in: " + sql);
  }
  // Ready for the next use however this one ends.
  struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  } reset{statement};
  for (size_t i = 0; i < params.size(); ++i) {
    std::string name = std::to_string(i + 1);
    name.insert(name.begin(), '$');
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) continue;  // not used by this statement
    const SqlValue& v = params[i];
    int rc = SQLITE_OK;
    switch (v.kind) {
      case SqlValue::Kind::Null: rc = sqlite3_bind_null(statement, index); break;
      case SqlValue::Kind::Integer: rc = sqlite3_bind_int64(statement, index, v.integer); break;
      case SqlValue::Kind::Text:
        rc = sqlite3_bind_text(statement, index, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
        break;
      case SqlValue::Kind::Bytes:
        rc = sqlite3_bind_blob(statement, index, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  std::vector<SqlRow> rows;
  for (;;) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    const int columns = sqlite3_column_count(statement);
    SqlRow row(columns);
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(statement, c) == SQLITE_NULL) continue;
      const void* data = sqlite3_column_blob(statement, c);
      const int size = sqlite3_column_bytes(statement, c);
      row[c] = std::string(static_cast<const char*>(data), data ? size : 0);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void SqliteConnection::Begin(bool writes) { Query(writes ? "BEGIN IMMEDIATE" : "BEGIN", {}); }
void SqliteConnection::Commit() { Query("COMMIT", {}); }
void SqliteConnection::Rollback() {
  if (!sqlite3_get_autocommit(db_)) Query("ROLLBACK", {});
}

}  // namespace starlift::server
