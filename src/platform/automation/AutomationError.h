#pragma once
// A request the automation protocol cannot carry out (bad arguments, unknown object). The
// server answers {"ok":false,"error":what()} and the session goes on.
#include <stdexcept>
#include <string>

namespace sl {

class AutomationError : public std::runtime_error {
 public:
  explicit AutomationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sl
