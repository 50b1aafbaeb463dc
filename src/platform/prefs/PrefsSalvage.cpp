#include "platform/prefs/PrefsSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace sl {

namespace {

using Count = PrefsSalvage::Count;
using RowId = sqlite3_int64;

// Row numbers probed one by one across a damaged part of a table without an index; past
// this the part is too wide to walk and its loss is unknown.
constexpr RowId kMaxProbes = 1 << 16;

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement_);
      statement_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return statement_ != nullptr; }
  sqlite3_stmt* get() const { return statement_; }
  int Step() { return sqlite3_step(statement_); }
  void Restart(RowId bound) {
    sqlite3_reset(statement_);
    sqlite3_bind_int64(statement_, 1, bound);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Names that go into SQL text unquoted by anything but plain double quotes.
bool PlainName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string Text(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The damaged file's whole pages, as an in-memory database nothing can write to. A page
// cut part-way (a full disk, a bad copy) is left out: its cells would read back as values
// with zeros where the rest of their bytes should be. Nothing is read past kMaxBytes, and
// no journal beside the file is replayed.
constexpr size_t kMaxBytes = 64 << 20;

constexpr char kHeaderMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The file's first 100 bytes (its header) are gone, but the first page's table of the
// schema behind them may not be: a header as the store writes it goes in their place, for
// the first page size whose pages the file divides into and under which the schema's page
// starts like a table's page. The rest of the header is left for SQLite to work out.
void RebuildHeader(std::string& bytes) {
  const auto kind = static_cast<unsigned char>(bytes[100]);
  if (kind != 0x0D && kind != 0x05) return;  // a table's leaf or interior page
  for (size_t pageSize : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) {
    if (bytes.size() % pageSize != 0) continue;
    std::fill(bytes.begin(), bytes.begin() + 100, '\0');
    std::copy(kHeaderMagic, kHeaderMagic + 16, bytes.begin());
    bytes[16] = static_cast<char>(pageSize == 65536 ? 0 : pageSize >> 8);
    bytes[17] = static_cast<char>(pageSize == 65536 ? 1 : pageSize & 0xFF);
    bytes[18] = bytes[19] = 1;  // a rollback journal's file
    bytes[21] = 64;             // the payload fractions every file holds
    bytes[22] = 32;
    bytes[23] = 32;
    Put32(bytes, 24, 1);  // the change counter, and the page count valid for it
    Put32(bytes, 28, static_cast<uint32_t>(bytes.size() / pageSize));
    Put32(bytes, 40, 1);  // the schema cookie
    Put32(bytes, 44, 4);  // the schema format
    Put32(bytes, 56, 1);  // UTF-8
    Put32(bytes, 92, 1);
    Put32(bytes, 96, SQLITE_VERSION_NUMBER);
    return;
  }
}

sqlite3* OpenPages(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  std::string bytes;
  char buffer[1 << 16];
  size_t n;
  while (bytes.size() <= kMaxBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.append(buffer, n);
  std::fclose(file);
  if (bytes.size() < 100 || bytes.size() > kMaxBytes) return nullptr;
  if (!bytes.starts_with(std::string_view(kHeaderMagic, sizeof kHeaderMagic))) RebuildHeader(bytes);
  // The page size, from the header: a power of two from 512 to 65536 (1 stands for 65536).
  const unsigned raw = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
  const size_t pageSize = raw == 1 ? 65536 : raw;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return nullptr;
  const size_t size = bytes.size() / pageSize * pageSize;
  if (size == 0) return nullptr;
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(size));
  if (image == nullptr) {
    sqlite3_close(db);
    return nullptr;
  }
  std::copy(bytes.begin(), bytes.begin() + static_cast<long>(size), image);
  if (sqlite3_deserialize(db, "main", image, static_cast<sqlite3_int64>(size),
                          static_cast<sqlite3_int64>(size),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
    sqlite3_close(db);  // the image is freed with it
    return nullptr;
  }
  return db;
}

// A table's CREATE statement from the damaged file, run in the fresh one when the table is
// not there yet: one statement, and a CREATE TABLE, whatever else the file holds.
bool CreateLike(sqlite3* fresh, const std::string& name, const std::string& sql) {
  Statement exists(fresh, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!exists) return false;
  sqlite3_bind_text(exists.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
  if (exists.Step() == SQLITE_ROW) return true;
  size_t start = sql.find_first_not_of(" \t\r\n");
  std::string head = sql.substr(start == std::string::npos ? 0 : start, 12);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (head != "CREATE TABLE") return false;
  sqlite3_stmt* create = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(fresh, sql.c_str(), -1, &create, &tail) != SQLITE_OK) return false;
  const bool single = tail == nullptr || std::string(tail).find_first_not_of(" \t\r\n;") ==
                                             std::string::npos;
  const bool made = single && sqlite3_step(create) == SQLITE_DONE;
  sqlite3_finalize(create);
  return made;
}

// One table, copied row by row: forward until a damaged part, backward from the end down
// to it, then across it through an index or by probing row numbers.
class TableCopy {
 public:
  TableCopy(sqlite3* from, sqlite3* to, std::string name, Count& count)
      : from_(from), to_(to), name_(std::move(name)), count_(count) {}

  void Run() {
    Statement forward(from_, "SELECT rowid, * FROM " + Quoted(name_) +
                                 " WHERE rowid > ?1 ORDER BY rowid");
    if (!forward) return CopyWithoutRowIds();
    columns_ = sqlite3_column_count(forward.get()) - 1;
    insert_ = Prepare(columns_);
    if (insert_ == nullptr) return;  // the fresh table cannot take these rows
    RowId last = std::numeric_limits<RowId>::min();
    forward.Restart(last);
    int rc;
    while ((rc = forward.Step()) == SQLITE_ROW) last = Copy(forward.get());
    std::optional<RowId> first = last + 1;  // the lowest row number read back from the end
    if (rc != SQLITE_DONE) {
      first.reset();
      Statement backward(from_, "SELECT rowid, * FROM " + Quoted(name_) +
                                    " WHERE rowid > ?1 ORDER BY rowid DESC");
      if (backward) {
        backward.Restart(last);
        while ((rc = backward.Step()) == SQLITE_ROW) first = Copy(backward.get());
        if (rc == SQLITE_DONE) first = last + 1;  // read down to where forward stopped
      }
    }
    // An index holds every row's number apart from the table's own pages, so it tells
    // exactly which rows the scans missed, wherever they missed them.
    if (!ThroughAnIndex() && (!first || *first > last + 1)) CrossTheGap(last, first);
    sqlite3_finalize(insert_);
  }

 private:
  sqlite3_stmt* Prepare(int columns) {
    if (columns <= 0) return nullptr;
    std::string sql = "INSERT OR IGNORE INTO " + Quoted(name_) + " VALUES (";
    for (int i = 1; i <= columns; ++i) sql += (i > 1 ? ",?" : "?") + std::to_string(i);
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(to_, (sql + ")").c_str(), -1, &insert, nullptr) != SQLITE_OK) {
      sqlite3_finalize(insert);
      return nullptr;
    }
    return insert;
  }

  // Inserts the row the statement stands on (its row number first); that number.
  RowId Copy(sqlite3_stmt* row) {
    const RowId id = sqlite3_column_int64(row, 0);
    // A page cut off part-way reads as rows of nothing but NULLs (beside a row number
    // taken from the page's header): no row the store ever wrote.
    bool anything = false;
    for (int i = 1; i <= columns_ && !anything; ++i) {
      const int type = sqlite3_column_type(row, i);
      anything = type != SQLITE_NULL && !(type == SQLITE_INTEGER && sqlite3_column_int64(row, i) == id);
    }
    if (!anything || copied_.contains(id)) return id;
    for (int i = 0; i < columns_; ++i)
      sqlite3_bind_value(insert_, i + 1, sqlite3_column_value(row, i + 1));
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc == SQLITE_DONE && sqlite3_changes(to_) > 0) {
      copied_.insert(id);
      ++count_.saved;
    }
    return id;
  }

  // Every row an index of the table names that the scans did not copy: copied now if a
  // lookup reaches it, else lost. False when no index could be read to its end.
  bool ThroughAnIndex() {
    const std::optional<std::vector<RowId>> ids = RowIdsFromAnIndex();
    if (!ids) return false;
    Statement lookup(from_, "SELECT rowid, * FROM " + Quoted(name_) + " WHERE rowid = ?1");
    if (!lookup) return false;
    for (RowId id : *ids) {
      if (copied_.contains(id)) continue;
      lookup.Restart(id);
      if (lookup.Step() == SQLITE_ROW) Copy(lookup.get());
      if (!copied_.contains(id)) {
        ++count_.lost;
        count_.lostRows[name_].insert(id);
      }
    }
    return true;
  }

  // The row numbers between last and first (exclusive; no first: to the end) whose rows
  // neither scan could reach, walked one by one.
  void CrossTheGap(RowId last, std::optional<RowId> first) {
    Statement lookup(from_, "SELECT rowid, * FROM " + Quoted(name_) + " WHERE rowid = ?1");
    if (!lookup) return Unknown();
    // Row numbers start at 1; a scan that stopped before its first row starts there. With
    // no end in sight (the table's last pages are damaged too), the walk goes as far as
    // kMaxProbes and what lies past it is unknown.
    const RowId start = std::max<RowId>(last, 0);
    const bool bounded = first && *first > start && *first - start - 1 <= kMaxProbes;
    const RowId end = bounded ? *first
                              : std::min<RowId>(start, std::numeric_limits<RowId>::max() -
                                                           kMaxProbes - 1) + kMaxProbes + 1;
    size_t failed = 0;
    for (RowId id = start + 1; id < end; ++id) {
      if (copied_.contains(id)) continue;
      lookup.Restart(id);
      const int rc = lookup.Step();
      if (rc == SQLITE_ROW) {
        Copy(lookup.get());
      } else if (rc != SQLITE_DONE) {
        ++failed;
        if (bounded) count_.lostRows[name_].insert(id);
      }
    }
    if (!bounded) return Unknown();
    // A damaged page fails every lookup that falls in it, rows or not: an estimate.
    count_.lost += failed;
    if (failed > 0 && count_.how == Count::Lost::Counted) count_.how = Count::Lost::Estimated;
  }

  // The row numbers of the first index of the table that reads to its end.
  std::optional<std::vector<RowId>> RowIdsFromAnIndex() {
    Statement indexes(from_, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1");
    if (!indexes) return std::nullopt;
    sqlite3_bind_text(indexes.get(), 1, name_.c_str(), -1, SQLITE_TRANSIENT);
    while (indexes.Step() == SQLITE_ROW) {
      const std::string index = Text(indexes.get(), 0);
      if (!PlainName(index)) continue;
      Statement scan(from_, "SELECT rowid FROM " + Quoted(name_) + " INDEXED BY " + Quoted(index));
      if (!scan) continue;
      std::vector<RowId> ids;
      int rc;
      while ((rc = scan.Step()) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(scan.get(), 0));
      if (rc == SQLITE_DONE) return ids;
    }
    return std::nullopt;
  }

  // A table without row numbers: as far as a plain scan goes.
  void CopyWithoutRowIds() {
    Statement scan(from_, "SELECT * FROM " + Quoted(name_));
    if (!scan) return Unknown();
    columns_ = sqlite3_column_count(scan.get());
    insert_ = Prepare(columns_);
    if (insert_ == nullptr) return;
    int rc;
    while ((rc = scan.Step()) == SQLITE_ROW) {
      for (int i = 0; i < columns_; ++i)
        sqlite3_bind_value(insert_, i + 1, sqlite3_column_value(scan.get(), i));
      const int inserted = sqlite3_step(insert_);
      sqlite3_reset(insert_);
      if (inserted == SQLITE_DONE && sqlite3_changes(to_) > 0) ++count_.saved;
    }
    if (rc != SQLITE_DONE) Unknown();
    sqlite3_finalize(insert_);
  }

  void Unknown() { count_.how = Count::Lost::Unknown; }

  sqlite3* from_;
  sqlite3* to_;
  std::string name_;
  Count& count_;
  int columns_ = 0;
  sqlite3_stmt* insert_ = nullptr;
  std::set<RowId> copied_;
};

}  // namespace

std::string PrefsSalvage::Count::Describe() const {
  std::string text = DescribeFile();
  if (fromBackup == 0) return text;
  const size_t back = std::min(lostBack, fromBackup);
  const size_t more = fromBackup - back;
  auto rows = [](size_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); };
  text += "; the backup of the last game over or purchase gave back ";
  if (back > 0) text += std::to_string(back) + " of them as they were then" + (more > 0 ? " and " : "");
  if (more > 0) text += rows(more) + (back > 0 ? " more" : " as they were then");
  if (how != Lost::Unknown) {
    const size_t left = lost - std::min(lost, back);
    const std::string about = how == Lost::Estimated ? "about " : "";
    text += left == 0 ? ", so none stays lost"
                      : ", so " + about + std::to_string(left) + " " + (left == 1 ? "stays" : "stay") + " lost";
  } else {
    text += "; what changed after it cannot be told";
  }
  return text;
}

std::string PrefsSalvage::Count::DescribeFile() const {
  if (saved == 0 && lost == 0)
    return how == Lost::Counted ? "it held nothing" : "nothing in it could be read";
  std::string text = saved == 0 ? std::string("no row of it could be read")
                                : std::to_string(saved) + (saved == 1 ? " row" : " rows") +
                                      " that could still be read " +
                                      (saved == 1 ? "was" : "were") + " copied into it";
  switch (how) {
    case Lost::Counted:
      return text + ", " + (lost == 0 ? std::string("none") : std::to_string(lost)) +
             (lost == 1 ? " was" : " were") + " lost";
    case Lost::Estimated:
      return text + ", about " + std::to_string(lost) + " were lost";
    case Lost::Unknown:
      return text + (lost > 0 ? ", at least " + std::to_string(lost) + " were lost"
                              : ", how many were lost cannot be told");
  }
  return text;
}

void PrefsSalvage::FromBackup(const std::string& backup, sqlite3* fresh, Count& count) {
  sqlite3* from = OpenPages(backup);
  if (from == nullptr) return;
  std::vector<std::pair<std::string, std::string>> tables;
  {
    Statement list(from, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
    while (list && list.Step() == SQLITE_ROW) {
      std::string name = Text(list.get(), 0);
      if (PlainName(name) && !name.starts_with("sqlite_")) tables.emplace_back(std::move(name), Text(list.get(), 1));
    }
  }
  if (sqlite3_exec(fresh, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(from);
    return;
  }
  size_t added = 0, back = 0;
  for (const auto& [name, sql] : tables) {
    if (!CreateLike(fresh, name, sql)) continue;
    Statement rows(from, "SELECT rowid, * FROM " + Quoted(name));
    if (!rows) continue;
    // The row number goes in too: the damaged file's own rows keep theirs, so a row the
    // backup shares with it meets itself and is left as the newer file had it.
    const int columns = sqlite3_column_count(rows.get()) - 1;
    std::string names = "rowid";
    std::string values = "?1";
    bool plain = columns > 0;
    for (int i = 1; i <= columns && plain; ++i) {
      const char* column = sqlite3_column_name(rows.get(), i);
      plain = column != nullptr && PlainName(column);
      if (!plain) break;
      names.append(",").append(Quoted(column));
      values.append(",?").append(std::to_string(i + 1));
    }
    if (!plain) continue;
    Statement insert(fresh, "INSERT OR IGNORE INTO " + Quoted(name) + " (" + names + ") VALUES (" + values + ")");
    if (!insert) continue;
    const std::set<int64_t>& lost = count.lostRows[name];
    while (rows.Step() == SQLITE_ROW) {
      for (int i = 0; i <= columns; ++i) sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(rows.get(), i));
      const int rc = insert.Step();
      sqlite3_reset(insert.get());
      sqlite3_clear_bindings(insert.get());
      if (rc != SQLITE_DONE || sqlite3_changes(fresh) == 0) continue;
      ++added;
      back += lost.contains(sqlite3_column_int64(rows.get(), 0));
    }
  }
  if (sqlite3_exec(fresh, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    count.fromBackup += added;
    count.lostBack += back;
  } else {
    sqlite3_exec(fresh, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(from);
}

PrefsSalvage::Count PrefsSalvage::Copy(const std::string& damaged, sqlite3* fresh) {
  Count count;
  sqlite3* from = OpenPages(damaged);
  if (from == nullptr) {
    count.how = Count::Lost::Unknown;
    return count;
  }
  // A file shorter than its header says (cut off by a full disk or a bad copy) is refused
  // outright unless the schema may be "written"; a read-only image cannot be written.
  sqlite3_exec(from, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  sqlite3_exec(from, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
  std::vector<std::pair<std::string, std::string>> tables;  // name, CREATE statement
  {
    Statement list(from, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
    int rc = list ? SQLITE_ROW : SQLITE_ERROR;
    while (list && (rc = list.Step()) == SQLITE_ROW) {
      std::string name = Text(list.get(), 0);
      if (PlainName(name) && !name.starts_with("sqlite_"))
        tables.emplace_back(std::move(name), Text(list.get(), 1));
    }
    if (rc != SQLITE_DONE) count.how = Count::Lost::Unknown;  // the list itself is damaged
  }
  if (sqlite3_exec(fresh, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
    for (const auto& [name, sql] : tables)
      if (CreateLike(fresh, name, sql)) TableCopy(from, fresh, name, count).Run();
    if (sqlite3_exec(fresh, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(fresh, "ROLLBACK", nullptr, nullptr, nullptr);
      count.lost += count.saved;
      count.saved = 0;
    }
  } else {
    count.how = Count::Lost::Unknown;
  }
  sqlite3_close(from);
  return count;
}

}  // namespace sl
