// Browsers start a page's sound suspended until a gesture. The first touch end, click or
// key resumes SDL's audio context (touchstart does not count as a gesture everywhere).
#include "platform/audio/AudioUnlock.h"

#include <emscripten.h>

namespace sl {
namespace {
EM_JS(void, starlift_arm_audio_unlock, (), {
  const kinds = ['touchend', 'pointerup', 'mouseup', 'keydown', 'click'];
  const unlock = () => {
    const sdl = Module['SDL2'];
    const context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      kinds.forEach((kind) => document.removeEventListener(kind, unlock, true));
      return;
    }
    context.resume().then(() => {
      if (context.state === 'running')
        kinds.forEach((kind) => document.removeEventListener(kind, unlock, true));
    }, () => {});
  };
  kinds.forEach((kind) => document.addEventListener(kind, unlock, true));
});
}  // namespace

void AudioUnlock::Arm() { starlift_arm_audio_unlock(); }

}  // namespace sl
