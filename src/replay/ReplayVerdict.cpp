/*
 * Puts a replay's verdict into one line of text.
 */
#include "replay/ReplayVerdict.h"

namespace starlift {

std::string ReplayVerdict::Line() const {
  // A stop wins over a difference: with both set, the line names only the stop.
  if (stopped)
    return "replay: stopped at frame " + std::to_string(result.frames) + " of " + std::to_string(recordedFrames);
  std::string line = "replay: score " + std::to_string(result.score) + ", levels " + std::to_string(result.levels) +
                     ", frames " + std::to_string(result.frames) + ", ";
  if (differsAt) return line + "differs from the recording at frame " + std::to_string(*differsAt);
  return line + "matches the recording";
}

}  // namespace starlift
