#pragma once
// One line of the benchmark report.
#include <cstdio>
#include <string>

namespace bench {

/// `<figure>: <value> <unit> (bound <op> <bound>) ok|OVER`, the line scripts/run-bench
/// collects into its report.
inline bool Report(const char* figure, double value, const char* unit, const char* op,
                   double bound, const char* format = "%.2f") {
  const std::string o = op;
  const bool ok = o == "<" ? value < bound : o == ">=" ? value >= bound : o == ">" ? value > bound
                                                                         : value <= bound;
  char number[32], limit[32];
  std::snprintf(number, sizeof number, format, value);
  std::snprintf(limit, sizeof limit, format, bound);
  std::printf("%s: %s %s (bound %s %s) %s\n", figure, number, unit, op, limit, ok ? "ok" : "OVER");
  std::fflush(stdout);
  return ok;
}

}  // namespace bench
