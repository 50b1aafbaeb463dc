// The desktop's frame loop: the program's own, one frame after another until the last.
#include "platform/core/FrameLoop.h"

#include <chrono>

namespace sl {

void FrameLoop::Run(Frame frame, std::function<void()> finish) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double seconds = 1.0 / 60.0;
  while (frame(seconds)) {
    const auto now = Clock::now();
    seconds = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  if (finish) finish();
}

bool FrameLoop::DrivenByPage() { return false; }

}  // namespace sl
