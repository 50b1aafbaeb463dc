#pragma once
// The board store's SQLite connection: WAL, so readers never wait for the writer, and a
// busy timeout, so two connections that write take turns. Statements are prepared once per
// connection and kept (the store's statements are a fixed, small set).
#include <memory>
#include <string>
#include <unordered_map>

#include "server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace starlift::server {

class SqliteConnection final : public SqlConnection {
 public:
  /// Opens (creating) the file; throws SqlError when it cannot.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  Dialect dialect() const override { return Dialect::Sqlite; }
  std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params) override;
  void Begin(bool writes) override;
  void Commit() override;
  void Rollback() override;

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> prepared_;
};

}  // namespace starlift::server
