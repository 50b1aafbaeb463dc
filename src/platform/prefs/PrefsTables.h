#pragma once
// Private to the preference store: the SQL behind PrefTable, the tables of rows kept in
// the preference file beside the keys. Each table has an "id" row number (its order) and
// one column per schema column; "prefs_tables" holds every table's version.
#include <functional>
#include <string>
#include <vector>

#include "platform/prefs/PrefTable.h"

struct sqlite3;

namespace sl {

/// What a save does to one table.
struct PrefTableChange {
  PrefTableSchema schema;
  bool clearFirst = false;
  std::vector<PrefRow> added;
};

class PrefsTables {
 public:
  /// A name SQL can hold safely without quoting tricks, and not one of the store's own.
  static bool ValidName(const std::string& name);
  static bool ValidSchema(const PrefTableSchema& schema);
  /// The row fitted to the schema: one value per column, of the column's kind.
  static PrefRow Fit(const PrefTableSchema& schema, PrefRow row);

  /// Reads the table's rows (oldest first) and the version the file records (0 when the
  /// table is not there). Returns an SQLite result code: SQLITE_OK, or the failure.
  static int Load(sqlite3* db, const PrefTableSchema& schema, std::vector<PrefRow>& rows,
                  int& version);
  /// Inside the caller's transaction: creates the table when missing, adds missing
  /// columns, records the version (never lowering it), then clears and appends as asked.
  /// `afterStatement` runs after every statement. Returns SQLITE_OK or the failure.
  static int Apply(sqlite3* db, const PrefTableChange& change,
                   const std::function<void()>& afterStatement);
};

}  // namespace sl
