/*
 * Converts finished runs to rows of a preference table and back. Cells are matched by position, so
 * the column order in Schema, the row built by Add and the indices in FromRow must change
 * together. Last and Best each load the whole table through All and work on that copy. A record's
 * index is not stored: it is the row's position when read.
 */
#include "profile/RunRecords.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"

namespace starlift {

namespace {

using sl::PrefColumnKind;

const sl::PrefTableSchema& Schema() {
  static const sl::PrefTableSchema schema{
      .name = RunRecords::kTable,
      .version = RunRecords::kVersion,
      .columns = {{"played_at", PrefColumnKind::Text},
                  {"score", PrefColumnKind::Int},
                  {"level", PrefColumnKind::Int},
                  {"model", PrefColumnKind::Text},
                  {"coins", PrefColumnKind::Int},
                  {"new_best", PrefColumnKind::Int}},
  };
  return schema;
}

// A hand-edited table may hold anything; the game shows ints.
int ToInt(const sl::PrefValue& value) {
  // The cell must hold an int64_t, or std::get throws. Clamping before the cast turns 3000000000
  // into 2147483647 instead of a wrapped number.
  const int64_t n = std::get<int64_t>(value);
  return static_cast<int>(std::clamp<int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

RunRecord FromRow(const sl::PrefRow& row, size_t index) {
  RunRecord record;
  record.playedAt = std::get<std::string>(row[0]);
  record.score = ToInt(row[1]);
  record.level = std::clamp(ToInt(row[2]), 1, 6);
  record.model = std::get<std::string>(row[3]);
  record.coins = ToInt(row[4]);
  record.newBest = ToInt(row[5]) != 0;
  record.index = index;
  return record;
}

}  // namespace

void RunRecords::Define() { sl::PlayerPrefs::DefineTable(Schema()); }

void RunRecords::Add(const RunRecord& record) {
  Define();
  sl::PlayerPrefs::AddRow(kTable, {record.playedAt, int64_t{record.score}, int64_t{record.level}, record.model,
                                   int64_t{record.coins}, int64_t{record.newBest ? 1 : 0}});
}

std::vector<RunRecord> RunRecords::All() {
  Define();
  const std::vector<sl::PrefRow> rows = sl::PlayerPrefs::Rows(kTable);
  std::vector<RunRecord> records;
  records.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) records.push_back(FromRow(rows[i], i));
  return records;
}

std::optional<RunRecord> RunRecords::Last() {
  std::vector<RunRecord> records = All();
  if (records.empty()) return std::nullopt;
  return records.back();
}

std::vector<RunRecord> RunRecords::Best(size_t count) {
  std::vector<RunRecord> records = All();
  // All returns the oldest first and a stable sort keeps that order among equals: scores 50, 80,
  // 50 give 80, the earlier 50, the later 50.
  std::stable_sort(records.begin(), records.end(),
                   [](const RunRecord& a, const RunRecord& b) { return a.score > b.score; });
  // Guarded because resize would otherwise pad a short list with blank records.
  if (records.size() > count) records.resize(count);
  return records;
}

void RunRecords::Clear() {
  Define();
  sl::PlayerPrefs::ClearTable(kTable);
}

std::string RunRecords::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The text takes 19 characters and a terminator, so 32 is enough.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace starlift
