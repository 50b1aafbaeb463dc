#pragma once
// Who calls the frames. On the desktop the program's own loop runs them one after another
// and Run returns after the last. In the browser the page runs them at its animation
// frames: Run returns at once, so whatever the frames use must not live on the caller's
// stack, and `finish` runs after the last frame instead.
#include <functional>

namespace sl {

class FrameLoop {
 public:
  /// One frame; `seconds` is the time since the previous frame began (a nominal 1/60 s
  /// for the first). False ends the loop after this frame.
  using Frame = std::function<bool(double seconds)>;

  static void Run(Frame frame, std::function<void()> finish);
  /// True where Run returns before the frames have run (the browser), so the program keeps
  /// what they use alive on its own, and there is always a screen (the page's canvas).
  static bool DrivenByPage();
};

}  // namespace sl
