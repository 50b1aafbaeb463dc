#pragma once
// What a replay came to, against the recording it played.
#include <cstdint>
#include <optional>
#include <string>

#include "replay/Recording.h"

namespace starlift {

struct ReplayVerdict {
  /// What the replayed run came to (frames: those it ran).
  RunResult result;
  int64_t recordedFrames = 0;
  /// The first frame (counting from 1) at which the game did not do what was recorded.
  std::optional<int64_t> differsAt;
  /// The viewer stopped it (or closed the window) before its end.
  bool stopped = false;

  bool matches() const { return !stopped && !differsAt; }
  /// "replay: score S, levels L, frames F, matches the recording", or "... differs from
  /// the recording at frame N", or "replay: stopped at frame F of R".
  std::string Line() const;
};

}  // namespace starlift
