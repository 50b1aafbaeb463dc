/*
 * Hands one armed day from Arm to the next Take, in memory only.
 */
#include "replay/DailyRun.h"

#include <ctime>

namespace starlift {

// The date is fixed here, so a Take after UTC midnight still returns the day of arming.
void DailyRun::Arm() { armed_ = Today(); }

std::optional<CalendarDate> DailyRun::Take() {
  std::optional<CalendarDate> day = armed_;
  armed_.reset();
  return day;
}

CalendarDate DailyRun::Today() {
  if (todayForTests) return *todayForTests;
  return DailySeed::UtcDateOf(static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace starlift
