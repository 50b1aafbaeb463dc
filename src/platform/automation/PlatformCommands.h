#pragma once
// The protocol's commands that reach past the engine core: sounds for "state", screenshots
// and the ad service.
#include <functional>
#include <string>

namespace sl {

class AutomationServer;

class PlatformCommands {
 public:
  /// Draws the current state and writes it to a PNG file; false when it could not be written.
  using Screenshot = std::function<bool(const std::string& file)>;

  /// An empty screenshot means there is no picture (no --offscreen): screenshots refuse.
  static void Register(AutomationServer& server, Screenshot screenshot);
};

}  // namespace sl
