#pragma once
// Flies a recording again with the game's own binary, the only judge of a score: a child
// process `GAME --replay FILE --headless --data-dir DIR` in a fresh folder of its own (no
// preference store of anyone's), under a CPU-time, memory and file-size limit and a
// wall-clock deadline, with no descriptor of the server's. A recording that hangs, eats
// memory or crashes the game costs only its own flight.
#include <cstdint>
#include <functional>
#include <string>

#include "server/BoardStore.h"

namespace starlift::server {

struct FlightLimits {
  int64_t cpuSeconds = 120;
  int64_t memoryBytes = int64_t{1} << 30;
  /// Killed after this long even when it sleeps instead of computing.
  int64_t wallSeconds = 180;
};

class ReplayFlight {
 public:
  ReplayFlight(std::string gameBinary, FlightLimits limits);

  /// The replay's verdict: verified only with the game's "matches the recording" (and its
  /// score, levels and frames); else rejected with the game's line or what stopped it.
  /// `stillWanted` is asked about once a second; false stops the flight (its answer then
  /// does not matter).
  Verdict Fly(const std::string& recording, const std::function<bool()>& stillWanted) const;

  /// Reads the game's summary line: nullopt unless it is a match.
  static std::optional<Verdict> ParseMatch(const std::string& line);

  const std::string& gameBinary() const { return game_; }

 private:
  std::string game_;
  FlightLimits limits_;
};

}  // namespace starlift::server
