#pragma once
// One connection to the board store's database, the same to the store on SQLite and on
// PostgreSQL: statements with numbered parameters ($1, $2, ...) that are always bound, never
// written into the text, and rows of text cells.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace starlift::server {

/// A bound parameter: null, a whole number, text, or bytes.
struct SqlValue {
  enum class Kind { Null, Integer, Text, Bytes };
  Kind kind = Kind::Null;
  int64_t integer = 0;
  std::string text;

  static SqlValue Null() { return {}; }
  static SqlValue Int(int64_t v) { return {Kind::Integer, v, {}}; }
  static SqlValue Str(std::string v) { return {Kind::Text, 0, std::move(v)}; }
  static SqlValue Blob(std::string v) { return {Kind::Bytes, 0, std::move(v)}; }
};

/// A row's cells as text (bytes columns as their raw bytes); nullopt for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

class SqlConnection {
 public:
  enum class Dialect { Sqlite, Postgres };
  virtual ~SqlConnection() = default;
  virtual Dialect dialect() const = 0;
  /// Runs one statement; throws SqlError on failure.
  virtual std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
  /// A transaction; `writes` takes SQLite's write lock at once, so two writers never deadlock.
  virtual void Begin(bool writes) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  /// The link to the database is gone (the pool opens a new one).
  virtual bool broken() const { return false; }
};

struct SqlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Cell helpers: a missing cell reads as 0 / "".
int64_t CellInt(const SqlRow& row, size_t column);
std::string CellText(const SqlRow& row, size_t column);

}  // namespace starlift::server
