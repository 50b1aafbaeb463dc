#pragma once
// "replays/best.replay" kept true to "Best": the preference "BestReplay" names the check sum
// of the recording the best run wrote. The game-over save marks it pending when a run
// raises "Best"; Keep names the new recording's check sum before the file takes its place;
// Settle, before anyone reads the file, removes a recording the key does not name. So after
// a kill at any point the file is the best run's recording, or there is none.
#include <string>

#include "replay/Recording.h"

namespace starlift {

class BestRecording {
 public:
  /// Writes `recording` as the best run's; false (logged) when it could not be written.
  static bool Keep(const Recording& recording);
  /// Removes "best.replay" when the key says it is not the best run's (one info line);
  /// a file older than the key is taken as it is, and named.
  static void Settle();

  /// The check sum as the key spells it.
  static std::string CheckText(uint32_t check);
};

}  // namespace starlift
