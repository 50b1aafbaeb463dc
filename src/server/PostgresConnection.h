#pragma once
// The board store's PostgreSQL connection (libpqxx): every statement goes out with its
// parameters apart from its text.
#include <memory>
#include <string>

#include "server/SqlConnection.h"

namespace starlift::server {

class PostgresConnection final : public SqlConnection {
 public:
  /// `url`: postgresql://user@host:port/database; throws SqlError when it cannot connect.
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;

  Dialect dialect() const override { return Dialect::Postgres; }
  std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params) override;
  void Begin(bool writes) override;
  void Commit() override;
  void Rollback() override;
  bool broken() const override;

 private:
  struct Link;  // libpqxx's connection and the open transaction
  std::unique_ptr<Link> link_;
};

}  // namespace starlift::server
