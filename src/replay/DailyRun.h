#pragma once
// The daily run: the menu's "Daily run" arms it, and the next run the game scene starts
// flies the day's seed (the UTC date now, worked out offline) and is recorded as that day's.
#include <optional>

#include "replay/DailySeed.h"

namespace starlift {

class DailyRun {
 public:
  /// The next run is today's daily run.
  static void Arm();
  /// For the game scene's recorder: the day of the run it starts, taken once.
  static std::optional<CalendarDate> Take();
  /// The UTC date now (tests may fix it).
  static CalendarDate Today();
  static inline std::optional<CalendarDate> todayForTests;

 private:
  static inline std::optional<CalendarDate> armed_;
};

}  // namespace starlift
