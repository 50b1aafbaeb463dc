#pragma once
// The server's wall clock in whole seconds since the epoch (UTC). Tests move it with the
// environment variable STARLIFT_SERVER_NOW_OFFSET (seconds added), so the daily boards
// can be tried on any day.
#include <cstdint>

namespace starlift::server {

class Clock {
 public:
  static int64_t Now();
};

}  // namespace starlift::server
