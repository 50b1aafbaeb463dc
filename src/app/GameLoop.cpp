/*
 * Feeds each measured frame time through the clamp and a FramePacer into the session, while
 * FrameLoop does the calling.
 */
#include "app/GameLoop.h"

#include <algorithm>

#include "app/FramePacer.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"

namespace sl::app {

double GameLoop::ClampFrameTime(double measured, double maxFrameTime) {
  // Written as a negated comparison so that NaN gives 0 as well.
  if (!(measured > 0.0)) return 0.0;  // a clock that stood still or went back
  return std::min(measured, maxFrameTime);
}

void GameLoop::Run(RunSession& session, Window& window, std::function<void()> finish) const {
  FrameLoop::Run(
      [&session, &window, pacer = FramePacer()](double measured) mutable {
        // The clamp comes before the pacer, so the time cut from a hitch never enters its debt:
        // 0.5 s counts as 0.1 s and the rest is dropped.
        const bool more = session.Frame(pacer.Next(ClampFrameTime(measured)));
        if (more && Input::fullscreenRequested()) window.ToggleFullscreen();
        return more;
      },
      std::move(finish));
}

}  // namespace sl::app
