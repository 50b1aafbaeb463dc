// The browser's frame loop: the page's animation frames call the game. A frame waits while
// the data folder's last change is still on its way to IndexedDB, so no frame runs (and
// nothing is shown as done) before what was saved is stored.
#include "platform/core/FrameLoop.h"

#include <emscripten.h>

#include <memory>

#include "platform/core/StartMarks.h"

namespace sl {
namespace {

EM_JS(int, starlift_storage_busy, (), { return Module.starliftStorage.busy() ? 1 : 0; });
EM_JS(void, starlift_frames_ended, (), { if (Module.starliftEnded) Module.starliftEnded(); });

struct Loop {
  FrameLoop::Frame frame;
  std::function<void()> finish;
  double lastMs = 0.0;
  bool started = false;
};

void Step(void* data) {
  auto* loop = static_cast<Loop*>(data);
  if (starlift_storage_busy()) return;
  const double now = emscripten_get_now();
  const double seconds = loop->started ? (now - loop->lastMs) / 1000.0 : 1.0 / 60.0;
  if (!loop->started) StartMarks::Mark("first frame begins");
  loop->started = true;
  loop->lastMs = now;
  if (loop->frame(seconds)) return;
  emscripten_cancel_main_loop();
  if (loop->finish) loop->finish();
  starlift_frames_ended();  // the page says the game has ended (Quit)
}

}  // namespace

void FrameLoop::Run(Frame frame, std::function<void()> finish) {
  // Lives as long as the page: the browser keeps calling Step after Run has returned.
  static std::unique_ptr<Loop> loop;
  loop = std::make_unique<Loop>(Loop{std::move(frame), std::move(finish)});
  // 0 frames per second: the display's own rate (requestAnimationFrame). No simulated
  // infinite loop: Run returns and the caller's stack unwinds normally.
  emscripten_set_main_loop_arg(&Step, loop.get(), 0, 0);
}

bool FrameLoop::DrivenByPage() { return true; }

}  // namespace sl
