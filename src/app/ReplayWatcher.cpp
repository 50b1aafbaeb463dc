/*
 * Ends a replay run and reports on it by asking ReplayDirector for its verdict on each call,
 * keeping no state of its own.
 */
#include "app/ReplayWatcher.h"

#include <ostream>

#include "platform/input/InputPlayer.h"
#include "replay/ReplayDirector.h"

namespace sl::app {

bool ReplayWatcher::Done() const { return starlift::ReplayDirector::verdict().has_value(); }

void ReplayWatcher::Summary(std::ostream& out) const {
  if (const auto& verdict = starlift::ReplayDirector::verdict()) {
    out << verdict->Line() << "\n";
    return;
  }
  // Both numbers come from the input player, which counts frames as it feeds them.
  out << "replay: stopped at frame " << InputPlayer::framesBegun() << " of " << InputPlayer::length() << "\n";
}

int ReplayWatcher::Status() const {
  const auto& verdict = starlift::ReplayDirector::verdict();
  return verdict && verdict->differsAt ? 2 : 0;
}

}  // namespace sl::app
