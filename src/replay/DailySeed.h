#pragma once
// The daily run's seed: one fixed function of the UTC date, so every player flies the same
// corridor that day, offline or not, and the board server checks a run's seed against the
// day it claims without asking anyone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace starlift {

struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  bool operator==(const CalendarDate&) const = default;
};

class DailySeed {
 public:
  /// The seed of that day's run: a 32-bit value (safe as a JSON number everywhere).
  static uint64_t Of(const CalendarDate& date);
  /// Days since 1970-01-01 (negative before it), proleptic Gregorian.
  static int64_t DaysSinceEpoch(const CalendarDate& date);
  static CalendarDate FromDays(int64_t days);
  /// The UTC date of a time in seconds since the epoch.
  static CalendarDate UtcDateOf(int64_t unixSeconds);
  /// "YYYY-MM-DD"; Parse accepts exactly that form and a real calendar date.
  static std::string Format(const CalendarDate& date);
  static std::optional<CalendarDate> Parse(std::string_view text);
};

}  // namespace starlift
