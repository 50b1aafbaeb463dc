#pragma once
// The windowed loop: each frame lasts as long as it really took (the swap waits for vsync),
// clamped so that a hitch (a dragged window, a debugger stop, a hidden page) does not make
// the game jump. FrameLoop decides who calls the frames (the program, or the page).
#include <functional>

#include "app/RunSession.h"

namespace sl {
class Window;
}

namespace sl::app {

class GameLoop {
 public:
  static constexpr double kMaxFrameTime = 0.1;

  /// The frame time the game sees for a frame that really took `measured` seconds.
  static double ClampFrameTime(double measured, double maxFrameTime = kMaxFrameTime);
  /// Runs frames until the session ends (F11 switches the window to full screen and
  /// back), then `finish`. Session and window must live until then: in the browser that is
  /// after Run has returned.
  void Run(RunSession& session, Window& window, std::function<void()> finish) const;
};

}  // namespace sl::app
