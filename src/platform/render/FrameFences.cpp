/*
 * Holds the program to two frames ahead of the GPU with a ring of two sync objects, unless a wait
 * times out: BeforeSwap waits on and empties the slot that AfterSwap refills, both picking it by
 * frame_ % 2, so the two must bracket each swap in that order.
 */
#include "platform/render/FrameFences.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/GlHost.h"
#include "platform/render/GpuContext.h"

namespace sl {

FrameFences::~FrameFences() { Release(); }

void FrameFences::BeforeSwap() {
  // With frame_ at 5, slot 1 still holds the fence of frame 3. It is null during the first two
  // frames and when the surface paces itself.
  auto* beforeLast = static_cast<GLsync>(fences_[frame_ % 2]);
  if (beforeLast == nullptr) return;
  fences_[frame_ % 2] = nullptr;
  const GLenum result = glClientWaitSync(beforeLast, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWait);
  glDeleteSync(beforeLast);
  if ((result == GL_TIMEOUT_EXPIRED || result == GL_WAIT_FAILED) && !warned_) {
    warned_ = true;
    Log::Warning(result == GL_WAIT_FAILED ? "FrameFences: waiting for a drawn frame failed"
                                          : "FrameFences: a frame took more than two seconds to draw; "
                                            "going on without waiting for it");
  }
}

void FrameFences::AfterSwap() {
  // The page's animation frames already hold the browser to the frames it can show.
  if (GlHost::PacesFrames()) return;
  auto*& slot = fences_[frame_ % 2];
  if (slot != nullptr) glDeleteSync(static_cast<GLsync>(slot));
  slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  ++frame_;
}

void FrameFences::Release() {
  for (void*& fence : fences_) {
    if (fence != nullptr && GpuContext::available()) glDeleteSync(static_cast<GLsync>(fence));
    fence = nullptr;
  }
}

}  // namespace sl
