/*
 * Turns calendar dates into day numbers and back, and mixes a day number into the seed of that
 * day's run. Times reach a date through whole UTC days, and text reaches one only after its form
 * and its calendar date are checked. No state is kept, so the same date gives the same seed on
 * each call.
 */
#include "replay/DailySeed.h"

#include <cstdio>

namespace starlift {

namespace {

// Days from civil date and back (Howard Hinnant's algorithms), exact for every Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, so a leap day falls at the end of its year and shifts no later
  // month.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 this is era 4 (584388 days) plus doe 135080, less 719468, which gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

int64_t DailySeed::DaysSinceEpoch(const CalendarDate& date) {
  return DaysFromCivil(date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
}

CalendarDate DailySeed::FromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

CalendarDate DailySeed::UtcDateOf(int64_t unixSeconds) {
  int64_t days = unixSeconds / 86400;
  // Division rounds toward zero, so times before the epoch need one day less: -1 gives 0 with
  // remainder -1, hence day -1, 1969-12-31.
  if (unixSeconds % 86400 < 0) --days;
  return FromDays(days);
}

uint64_t DailySeed::Of(const CalendarDate& date) {
  // splitmix64 of the day number: neighbouring days get unrelated corridors.
  uint64_t z = static_cast<uint64_t>(DaysSinceEpoch(date)) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return z & 0xFFFFFFFFull;
}

std::string DailySeed::Format(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::optional<CalendarDate> DailySeed::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t from, size_t count) -> int {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
  // A non-digit makes its number -1, which these tests refuse. The month is checked before
  // DaysInMonth uses it as an index.
  if (y < 0 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return CalendarDate{y, m, d};
}

}  // namespace starlift
