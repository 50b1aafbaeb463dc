#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace sl::app {

namespace {
// Common display refresh rates; a frame time of one, two or three of their intervals.
constexpr double kRates[] = {60.0, 120.0, 144.0, 90.0, 75.0, 165.0, 240.0, 50.0, 30.0};
}  // namespace

double FramePacer::Next(double measured) {
  if (!(measured > 0.0)) return 0.0;  // a clock that stood still: nothing owed, nothing run
  const double owed = measured + debt_;
  for (double rate : kRates)
    for (int k = 1; k <= 3; ++k) {
      const double interval = k / rate;
      if (std::fabs(owed - interval) <= kTolerance * interval) {
        debt_ = owed - interval;
        return interval;
      }
    }
  const double ticks = std::max(0.0, std::round(owed * kTicksPerSecond));
  const double frame = ticks / kTicksPerSecond;
  debt_ = owed - frame;
  return frame;
}

}  // namespace sl::app
