#include "app/GameLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/input/Input.h"
#include "platform/render/Window.h"

namespace sl::app {

double GameLoop::ClampFrameTime(double measured, double maxFrameTime) {
  if (!(measured > 0.0)) return 0.0;  // a clock that stood still or went back
  return std::min(measured, maxFrameTime);
}

int GameLoop::Run(RunSession& session, Window& window) const {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // The first frame has no measured length: give it a nominal 60 Hz one.
  double dt = 1.0 / 60.0;
  while (session.Frame(dt)) {
    if (Input::fullscreenRequested()) window.ToggleFullscreen();
    const auto now = Clock::now();
    dt = ClampFrameTime(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return session.Finish();
}

}  // namespace sl::app
