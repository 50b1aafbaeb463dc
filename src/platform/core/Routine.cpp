/*
 * Records when and for what a coroutine suspended, so that its host can poll Ready and call Resume
 * once it holds, and destroys the coroutine frame together with its owner.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace sl {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Seconds;
  waitStart = Time::time;
  waitSeconds = w.seconds;
  waitFrame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  waitFrame = Time::frameCount;
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Ready(double gameTime, int64_t frame) const {
  if (Done()) return false;
  const promise_type& p = handle_.promise();
  // Never resume within the frame the wait began in.
  if (frame <= p.waitFrame) return false;
  // A 0.25 s wait begun at 2.0 is over from 2.249999. A zero wait still lasts until the next frame
  // because of the check above.
  if (p.wait == promise_type::Wait::Seconds)
    return gameTime - p.waitStart >= p.waitSeconds - kWaitTolerance;
  return true;
}

void Routine::Resume() {
  if (!Done()) handle_.resume();
}

}  // namespace sl
