/*
 * Feeds a tape to the frame loop one frame at a time. FrameBegins() takes the next tape frame,
 * applies its before-frame items at once and leaves the others in events_, which the input step
 * reads through FrameEvents() until FrameEnds() empties it. Neither the tape's end nor Watch()
 * stops the playing; they only set flags, and playing_ holds until Stop().
 */
#include "platform/input/InputPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/ScrollRect.h"

namespace sl {

void InputPlayer::Begin(InputTape tape) {
  tape_ = std::move(tape);
  Input::Restore(tape_.start);
  playing_ = true;
  overran_ = stopRequested_ = false;
  begun_ = 0;
  events_.clear();
}

void InputPlayer::Stop() {
  // begun_, overran_ and stopRequested_ keep their values until the next Begin(), but length()
  // drops to 0 with the tape.
  playing_ = false;
  events_.clear();
  tape_ = InputTape{};
}

double InputPlayer::FrameBegins(double frameTime) {
  events_.clear();
  if (!playing_) return frameTime;
  // With 3 frames, calls one to three play indexes 0 to 2; the fourth finds begun_ at 3 and sets
  // overran_.
  if (begun_ >= length()) {
    overran_ = true;
    return frameTime;
  }
  const TapeFrame& frame = tape_.frames[static_cast<size_t>(begun_)];
  ++begun_;
  for (const TapeItem& item : frame.items) {
    if (item.beforeFrame())
      Apply(item);
    else
      events_.push_back(item.event);
  }
  return frame.frameTime;
}

void InputPlayer::FrameEnds() { events_.clear(); }

const std::vector<InputEvent>& InputPlayer::FrameEvents() { return events_; }

void InputPlayer::Watch(const InputEvent& live) {
  using T = InputEvent::Type;
  switch (live.type) {
    case T::KeyDown:
      if (live.key != InputKey::F11) stopRequested_ = true;
      break;
    case T::PointerDown:
    case T::GamepadPause:
    case T::GamepadSubmit:
    case T::GamepadBack: stopRequested_ = true; break;
    default: break;
  }
}

bool InputPlayer::toolsBlocked() { return playing_ && !applying_ && !Engine::inFrame(); }

void InputPlayer::Apply(const TapeItem& item) {
  // The destructor clears the flag on every way out; left set, it would keep toolsBlocked() false
  // for the rest of the tape.
  struct Applying {
    Applying() { applying_ = true; }
    ~Applying() { applying_ = false; }
  } applying;
  Scene& scene = SceneManager::ActiveScene();
  switch (item.kind) {
    case TapeItem::Kind::Click:
      // A path that finds nothing is skipped and the replay goes on.
      if (GameObject* button = scene.Find(item.path)) UiAutomation::Click(*button);
      break;
    case TapeItem::Kind::Joystick: UiAutomation::SetJoystick(item.value.x, item.value.y); break;
    case TapeItem::Kind::ReleaseJoystick: UiAutomation::ReleaseJoystick(); break;
    case TapeItem::Kind::Drag:
      if (GameObject* go = scene.Find(item.path))
        if (auto* view = go->GetComponent<ScrollRect>()) UiAutomation::Drag(*view, item.value.x, item.value.y);
      break;
    case TapeItem::Kind::Event: break;
  }
}

}  // namespace sl
