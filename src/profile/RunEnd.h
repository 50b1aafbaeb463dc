#pragma once
// Why a run ended, as the game-over screen tells the player. The game scene notes the cause
// when the run ends (RunEndWitness) and keeps it under "LastRunEnd" for the next scene.
#include <string>

namespace starlift {

class RunEnd {
 public:
  enum class Cause { Unknown, Planet, Asteroid, BlackHole, Fuel };

  /// The stored spelling: "Planet", "Asteroid", "BlackHole", "Fuel"; "" for Unknown.
  static const char* KeyOf(Cause cause);
  /// The cause a stored spelling names; Unknown for anything else.
  static Cause FromKey(const std::string& key);
  /// The line under the scores: "Crashed into a planet", ...; "" for Unknown.
  static const char* SentenceOf(Cause cause);

  /// Keeps the cause of the run that just ended ("LastRunEnd"); Unknown removes it.
  static void Store(Cause cause);
  /// The cause of the last run that ended, as stored.
  static Cause Stored();
};

}  // namespace starlift
