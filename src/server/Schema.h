#pragma once
// The board store's tables, the same on SQLite and PostgreSQL, created and brought up to
// date by the server itself: `schema_version` holds the last step applied, and each step
// runs once, in one transaction.
#include "server/ConnectionPool.h"

namespace starlift::server {

class Schema {
 public:
  static constexpr int kVersion = 2;
  /// Applies every step the database lacks; throws SqlError when one fails, or when the
  /// database comes from a newer server.
  static void Migrate(ConnectionPool& pool);
};

}  // namespace starlift::server
