/*
 * Adds a fixed offset from the environment to the system clock's whole seconds.
 */
#include "server/Clock.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace starlift::server {

int64_t Clock::Now() {
  // Read once, on the first call; an unset, unparsable or out-of-range value counts as 0.
  static const int64_t offset = [] {
    const char* text = std::getenv("STARLIFT_SERVER_NOW_OFFSET");
    try {
      return text ? static_cast<int64_t>(std::stoll(text)) : int64_t{0};
    } catch (...) {
      return int64_t{0};
    }
  }();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offset;
}

}  // namespace starlift::server
