#pragma once
// The board store's SQLite connection: WAL, so readers never wait for the writer, and a
// busy timeout, so two connections that write take turns.
#include <memory>
#include <string>

#include "server/SqlConnection.h"

struct sqlite3;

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
};

}  // namespace starlift::server
