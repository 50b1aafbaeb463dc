#pragma once
// The protocol's commands over the engine core: load, frames, steps, seconds, state, find,
// get, set, call, seed and quit.
#include <cstdint>

namespace sl {

class AutomationServer;

class SceneCommands {
 public:
  static void Register(AutomationServer& server);
  /// Upper bound on the frames one request may run, so a typo cannot hang a session.
  static constexpr int64_t kMaxFrames = 10'000'000;
};

}  // namespace sl
