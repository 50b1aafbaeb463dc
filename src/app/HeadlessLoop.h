#pragma once
// The loop without a window: every frame has the same frame time and nothing waits for a
// clock, so a run is reproducible frame by frame (and far faster than real time).
#include "app/RunSession.h"

namespace sl::app {

class HeadlessLoop {
 public:
  static constexpr double kDefaultFrameTime = 1.0 / 60.0;

  explicit HeadlessLoop(double frameTime = kDefaultFrameTime) : frameTime_(frameTime) {}
  /// Runs frames until the session ends; the session's exit status.
  int Run(RunSession& session) const;

 private:
  double frameTime_;
};

}  // namespace sl::app
