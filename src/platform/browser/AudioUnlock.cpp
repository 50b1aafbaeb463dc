// Browsers start a page's sound suspended until a gesture. The first touch end, click or key
// opens the device inside that gesture, so its audio context starts running (touchstart does
// not count as a gesture everywhere), and resumes it should the browser still hold it.
#include "platform/audio/AudioUnlock.h"

#include <emscripten.h>

namespace sl {
namespace {

std::function<void()>& Waiting() {
  static std::function<void()> open;
  return open;
}

EM_JS(void, starlift_wait_for_gesture, (), {
  const kinds = ['touchend', 'pointerup', 'mouseup', 'keydown', 'click'];
  if (Module.starliftGesture) return;  // already listening
  const resume = () => {
    const sdl = Module['SDL2'];
    const context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(() => {});
    return !context || context.state === 'running';
  };
  Module.starliftGesture = () => {
    Module.ccall('starlift_audio_allowed', null, [], []);
    if (resume()) kinds.forEach((kind) => document.removeEventListener(kind, Module.starliftGesture, true));
  };
  kinds.forEach((kind) => document.addEventListener(kind, Module.starliftGesture, true));
});

}  // namespace

void AudioUnlock::WhenAllowed(std::function<void()> open) {
  Waiting() = std::move(open);
  starlift_wait_for_gesture();
}

}  // namespace sl

extern "C" EMSCRIPTEN_KEEPALIVE void starlift_audio_allowed() {
  std::function<void()> open;
  open.swap(sl::Waiting());
  if (open) open();
}
