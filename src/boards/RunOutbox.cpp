/*
 * Keeps the queue in a preference table and reads it afresh on each call, so there is no copy in
 * memory to fall out of step. Load turns rows into entries, and Add appends a single row while
 * there is room. Dropping old runs or removing one edits the loaded list and hands it to Store,
 * which rewrites the table. Recordings are raw bytes, so they pass through Hex and FromHex to fit
 * a text column.
 */
#include "boards/RunOutbox.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"

namespace starlift {

namespace {

using sl::PrefColumnKind;

const sl::PrefTableSchema& Schema() {
  static const sl::PrefTableSchema schema{
      .name = RunOutbox::kTable,
      .version = RunOutbox::kVersion,
      .columns = {{"serial", PrefColumnKind::Int},
                  {"recording", PrefColumnKind::Text},
                  {"daily", PrefColumnKind::Text},
                  {"score", PrefColumnKind::Int}},
  };
  return schema;
}

// The values stand in the order of Schema's columns, and Load reads them back by the same
// positions, so the three change together.
sl::PrefRow ToRow(const RunOutbox::Entry& e) {
  return {e.serial, RunOutbox::Hex(e.bytes), e.daily, int64_t{e.score}};
}

// The rows as written, without one whose recording does not read (a hand-edited table).
std::vector<RunOutbox::Entry> Load() {
  sl::PlayerPrefs::DefineTable(Schema());
  std::vector<RunOutbox::Entry> entries;
  for (const sl::PrefRow& row : sl::PlayerPrefs::Rows(RunOutbox::kTable)) {
    std::optional<std::string> bytes = RunOutbox::FromHex(std::get<std::string>(row[1]));
    // Skipping leaves the row in the table until a later Store or Clear, so Count, which counts
    // raw rows, can exceed the number of entries Load returns.
    if (!bytes) {
      sl::Log::Warning("Boards: a queued run's recording does not read; it is dropped");
      continue;
    }
    entries.push_back({std::get<int64_t>(row[0]), std::move(*bytes), std::get<std::string>(row[2]),
                       static_cast<int>(std::get<int64_t>(row[3]))});
  }
  return entries;
}

// The table holds `entries` from now on, in one transaction.
void Store(const std::vector<RunOutbox::Entry>& entries) {
  // The clear and the new rows belong to one change; apart, a stop between them could lose the
  // queue.
  sl::PrefsTransaction change;
  sl::PlayerPrefs::ClearTable(RunOutbox::kTable);
  for (const RunOutbox::Entry& e : entries) sl::PlayerPrefs::AddRow(RunOutbox::kTable, ToRow(e));
  change.Commit();
}

}  // namespace

int64_t RunOutbox::Add(const std::string& bytes, const std::string& daily, int score) {
  std::vector<Entry> entries = Load();
  int64_t serial = 1;
  // One above the highest serial still queued: 4 and 7 give 8, and an empty queue gives 1.
  for (const Entry& e : entries) serial = std::max(serial, e.serial + 1);
  const Entry entry{serial, bytes, daily, score};
  if (entries.size() < kMaxRuns) {
    sl::PlayerPrefs::AddRow(kTable, ToRow(entry));
    return serial;
  }
  // Leaves kMaxRuns - 1 entries so the new one fits: with 50 queued it erases 50 - 50 + 1 = 1 from
  // the front, the oldest.
  entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entries.size() - kMaxRuns + 1));
  entries.push_back(entry);
  Store(entries);
  return serial;
}

std::optional<RunOutbox::Entry> RunOutbox::Oldest() {
  std::vector<Entry> entries = Load();
  if (entries.empty()) return std::nullopt;
  return std::move(entries.front());
}

std::vector<RunOutbox::Entry> RunOutbox::All() { return Load(); }

size_t RunOutbox::Count() {
  sl::PlayerPrefs::DefineTable(Schema());
  return sl::PlayerPrefs::Rows(kTable).size();
}

void RunOutbox::Remove(int64_t serial) {
  std::vector<Entry> entries = Load();
  const size_t before = entries.size();
  std::erase_if(entries, [serial](const Entry& e) { return e.serial == serial; });
  // An unknown serial changes nothing, so the table is not rewritten.
  if (entries.size() != before) Store(entries);
}

void RunOutbox::Clear() {
  sl::PlayerPrefs::DefineTable(Schema());
  sl::PlayerPrefs::ClearTable(kTable);
}

std::string RunOutbox::Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A plain char may be negative, and shifting it would give an index outside the digits.
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> RunOutbox::FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]);
    const int lo = digit(hex[i + 1]);
    // One bad digit refuses the whole text; "4f" gives 4 * 16 + 15 = 79, and empty text gives
    // empty bytes.
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

}  // namespace starlift
