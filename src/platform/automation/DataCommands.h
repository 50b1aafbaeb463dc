#pragma once
// The protocol's commands over saved data: prefs, prefs.set and file (a regular file of the
// data folder, read as lines; not through a link, and at most kMaxFileBytes).
#include <cstddef>

namespace sl {

class AutomationServer;

class DataCommands {
 public:
  static void Register(AutomationServer& server);
  /// The largest file `file` reads; the game's own files are a few KB.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;
};

}  // namespace sl
