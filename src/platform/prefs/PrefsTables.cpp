/*
 * Loads and saves schema-described tables in the SQLite store, with SQL text built from the
 * schema. Loading first asks the file which columns it has, so a table older than the schema still
 * reads; applying a change creates or widens the table, records its version, then clears and
 * inserts. Both stop at the first failing SQLite code and return it. Neither opens a transaction
 * or checks names: the caller must supply both the transaction and a schema that passes
 * ValidSchema.
 */
#include "platform/prefs/PrefsTables.h"

#include <sqlite3.h>

#include <set>

namespace sl {

namespace {

constexpr const char* kVersions =
    "CREATE TABLE IF NOT EXISTS prefs_tables (name TEXT PRIMARY KEY NOT NULL, "
    "version INTEGER NOT NULL)";
// The recorded version never goes down: with 3 stored, applying a schema of version 2 leaves 3.
constexpr const char* kRecordVersion =
    "INSERT INTO prefs_tables (name, version) VALUES (?1, ?2) "
    "ON CONFLICT(name) DO UPDATE SET version = max(version, excluded.version)";

// Owns one prepared statement.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    // A failed prepare leaves the statement null, which finalize accepts; callers check prepared()
    // before binding or stepping.
    rc_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int prepared() const { return rc_; }
  sqlite3_stmt* get() const { return statement_; }
  void Bind(int index, const PrefValue& value) {
    if (const auto* number = std::get_if<int64_t>(&value))
      sqlite3_bind_int64(statement_, index, *number);
    else {
      const std::string& text = std::get<std::string>(value);
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so the value need not outlive the call.
      sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT);
    }
  }
  /// Runs a statement that returns no rows, then makes it ready to run again.
  int Run() {
    const int rc = sqlite3_step(statement_);
    sqlite3_reset(statement_);
    // Without this, a row with too few values would silently reuse those of the row before it.
    sqlite3_clear_bindings(statement_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Does no escaping, which holds only because ValidName admits no quote character.
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// SQLite refuses to add a NOT NULL column without a non-null default, so Apply's ALTER TABLE
// depends on these. Keep them equal to Default(), so a column reads the same before and after it
// is added.
const char* DeclaredType(PrefColumnKind kind) {
  return kind == PrefColumnKind::Int ? "INTEGER NOT NULL DEFAULT 0" : "TEXT NOT NULL DEFAULT ''";
}

PrefValue Default(PrefColumnKind kind) {
  return kind == PrefColumnKind::Int ? PrefValue(int64_t{0}) : PrefValue(std::string());
}

// Column names of the table in the file; empty when there is no such table.
int ExistingColumns(sqlite3* db, const std::string& table, std::set<std::string>& names) {
  Statement info(db, "PRAGMA table_info(" + Quoted(table) + ")");
  if (info.prepared() != SQLITE_OK) return info.prepared();
  int rc;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
    names.insert(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

bool PrefsTables::ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64 || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  // The store's own tables, and SQLite's.
  return name != "prefs" && name != "prefs_tables" && !name.starts_with("sqlite_");
}

// Versions start at 1, which leaves 0 free for Load to report that none is recorded.
bool PrefsTables::ValidSchema(const PrefTableSchema& schema) {
  if (!ValidName(schema.name) || schema.version < 1 || schema.columns.empty()) return false;
  // Seeded with "id" because Apply adds that primary key itself; a schema column of that name
  // would clash.
  std::set<std::string> seen{"id"};
  for (const PrefColumn& column : schema.columns)
    if (!ValidName(column.name) || !seen.insert(column.name).second) return false;
  return true;
}

// Makes a row match the schema in length and kinds. For columns Int, Text, Int, the row {"x", 5}
// becomes {0, "5", 0}; surplus values are dropped.
PrefRow PrefsTables::Fit(const PrefTableSchema& schema, PrefRow row) {
  const size_t given = row.size();
  row.resize(schema.columns.size());
  for (size_t i = given; i < row.size(); ++i) row[i] = Default(schema.columns[i].kind);
  for (size_t i = 0; i < row.size(); ++i) {
    const bool isNumber = std::holds_alternative<int64_t>(row[i]);
    if (schema.columns[i].kind == PrefColumnKind::Int && !isNumber) row[i] = int64_t{0};
    if (schema.columns[i].kind == PrefColumnKind::Text && isNumber)
      row[i] = std::to_string(std::get<int64_t>(row[i]));
  }
  return row;
}

int PrefsTables::Load(sqlite3* db, const PrefTableSchema& schema, std::vector<PrefRow>& rows,
                      int& version) {
  rows.clear();
  version = 0;
  std::set<std::string> present;
  if (int rc = ExistingColumns(db, schema.name, present); rc != SQLITE_OK) return rc;
  if (present.empty()) return SQLITE_OK;  // not made yet

  {
    std::set<std::string> tables;
    // Checked first because preparing a SELECT on a missing table fails, which would turn an
    // absent version into an error.
    if (int rc = ExistingColumns(db, "prefs_tables", tables); rc != SQLITE_OK) return rc;
    if (!tables.empty()) {
      Statement read(db, "SELECT version FROM prefs_tables WHERE name = ?1");
      if (read.prepared() != SQLITE_OK) return read.prepared();
      read.Bind(1, PrefValue(schema.name));
      const int rc = sqlite3_step(read.get());
      if (rc == SQLITE_ROW) version = sqlite3_column_int(read.get(), 0);
      else if (rc != SQLITE_DONE) return rc;
    }
  }

  // Only the columns the file has; the others read as their defaults.
  std::string select = "SELECT ";
  // Maps result columns to schema positions. With schema a, b, c and a file holding a and c, it is
  // {0, 2}: result cell 1 fills row[2], and b keeps its default.
  std::vector<size_t> shown;
  for (size_t i = 0; i < schema.columns.size(); ++i) {
    if (!present.contains(schema.columns[i].name)) continue;
    select += (shown.empty() ? "" : ", ") + Quoted(schema.columns[i].name);
    shown.push_back(i);
  }
  // Keeps the SELECT valid when no column matches, and still yields one all-default row per stored
  // row.
  if (shown.empty()) select += "NULL";
  select += " FROM " + Quoted(schema.name) + (present.contains("id") ? " ORDER BY id" : "");
  Statement read(db, select);
  if (read.prepared() != SQLITE_OK) return read.prepared();
  int rc;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
    PrefRow row;
    for (const PrefColumn& column : schema.columns) row.push_back(Default(column.kind));
    for (size_t at = 0; at < shown.size(); ++at) {
      const int cell = static_cast<int>(at);
      const PrefColumn& column = schema.columns[shown[at]];
      // A NULL cell keeps the default; its text pointer would be null, which std::string cannot be
      // built from.
      if (sqlite3_column_type(read.get(), cell) == SQLITE_NULL) continue;
      if (column.kind == PrefColumnKind::Int) {
        row[shown[at]] = static_cast<int64_t>(sqlite3_column_int64(read.get(), cell));
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), cell));
        row[shown[at]] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(read.get(), cell)));
      }
    }
    rows.push_back(std::move(row));
  }
  // After an error part-way, rows still holds what was read before it, so the code must be checked
  // first.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PrefsTables::Apply(sqlite3* db, const PrefTableChange& change,
                       const std::function<void()>& afterStatement) {
  const PrefTableSchema& schema = change.schema;
  auto exec = [&](const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // The hook runs even when the statement failed.
    if (afterStatement) afterStatement();
    return rc;
  };
  int rc = exec(kVersions);
  if (rc != SQLITE_OK) return rc;

  std::string create = "CREATE TABLE IF NOT EXISTS " + Quoted(schema.name) + " (id INTEGER PRIMARY KEY";
  for (const PrefColumn& column : schema.columns)
    create += ", " + Quoted(column.name) + " " + DeclaredType(column.kind);
  if ((rc = exec(create + ")")) != SQLITE_OK) return rc;
  std::set<std::string> present;
  if ((rc = ExistingColumns(db, schema.name, present)) != SQLITE_OK) return rc;
  // CREATE TABLE IF NOT EXISTS leaves an existing table untouched, so columns new to the schema
  // are added here. Columns the schema no longer names stay in the file.
  for (const PrefColumn& column : schema.columns)
    if (!present.contains(column.name) &&
        (rc = exec("ALTER TABLE " + Quoted(schema.name) + " ADD COLUMN " + Quoted(column.name) + " " +
                   DeclaredType(column.kind))) != SQLITE_OK)
      return rc;

  {
    Statement record(db, kRecordVersion);
    if (record.prepared() != SQLITE_OK) return record.prepared();
    record.Bind(1, PrefValue(schema.name));
    record.Bind(2, PrefValue(int64_t{schema.version}));
    rc = record.Run();
    if (afterStatement) afterStatement();
    if (rc != SQLITE_OK) return rc;
  }
  // Clearing precedes the inserts, so clearFirst replaces the contents; with no added rows it just
  // empties the table.
  if (change.clearFirst && (rc = exec("DELETE FROM " + Quoted(schema.name))) != SQLITE_OK) return rc;
  if (change.added.empty()) return SQLITE_OK;

  std::string insert = "INSERT INTO " + Quoted(schema.name) + " (";
  std::string values;
  for (size_t i = 0; i < schema.columns.size(); ++i) {
    insert += (i > 0 ? ", " : "") + Quoted(schema.columns[i].name);
    values += (i > 0 ? ", ?" : "?") + std::to_string(i + 1);
  }
  // Columns a and b give ("a", "b") VALUES (?1, ?2). Leaving out id lets SQLite assign it.
  Statement add(db, insert + ") VALUES (" + values + ")");
  if (add.prepared() != SQLITE_OK) return add.prepared();
  for (const PrefRow& row : change.added) {
    // Values beyond the schema are ignored. A short row leaves parameters NULL, which the NOT NULL
    // columns refuse, so rows should have been through Fit.
    for (size_t i = 0; i < schema.columns.size() && i < row.size(); ++i)
      add.Bind(static_cast<int>(i + 1), row[i]);
    rc = add.Run();
    if (afterStatement) afterStatement();
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

}  // namespace sl
