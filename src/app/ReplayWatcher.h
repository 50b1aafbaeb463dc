#pragma once
// The "pilot" of `--replay`: nobody flies, the recording does. It is done once the replay
// has its verdict, and its summary is the verdict line (or how far the replay got when the
// window was closed first).
#include "app/Autopilot.h"

namespace sl::app {

class ReplayWatcher : public Autopilot {
 public:
  bool Done() const override;
  void Summary(std::ostream& out) const override;
  /// 0 when the replay matched its recording (or was stopped), 2 when it differed.
  int Status() const;
};

}  // namespace sl::app
