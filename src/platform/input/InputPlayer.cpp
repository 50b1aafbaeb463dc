/*
 * Replays a tape by standing in for the loop's frame time and the input step's events. Begin
 * checks the bytes and restores the held input; then each FrameBegins reads one frame, applies the
 * tools' items at once and keeps the window events for FrameEvents until FrameEnds clears them.
 */
#include "platform/input/InputPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/ScrollRect.h"

namespace sl {

bool InputPlayer::Begin(std::string tape) {
  // Runs before the check, so a tape that fails it still ends the one playing.
  Stop();
  const std::optional<uint64_t> frames = InputTapeCodec::Check(tape);
  if (!frames) return false;
  length_ = static_cast<int64_t>(*frames);
  tape_.emplace(std::move(tape));
  Input::Restore(tape_->start());
  playing_ = true;
  overran_ = stopRequested_ = false;
  begun_ = 0;
  events_.clear();
  return true;
}

// begun_, overran_ and stopRequested_ keep their values until the next successful Begin.
void InputPlayer::Stop() {
  playing_ = false;
  events_.clear();
  tape_.reset();
  frame_ = TapeFrame{};
  length_ = 0;
}

double InputPlayer::FrameBegins(double frameTime) {
  events_.clear();
  if (!playing_) return frameTime;
  // The tape was checked whole when it began, so it reads to its end here.
  if (begun_ >= length_ || tape_->Next(frame_) != InputTapeCodec::Reader::Step::Frame) {
    // With a length of 3, the fourth frame lands here; playing_ stays true, so live input is still
    // only watched.
    overran_ = true;
    return frameTime;
  }
  ++begun_;
  // A recorded tap may stop the replay, which lets the tape go.
  const std::vector<TapeItem> items = std::move(frame_.items);
  // Copied before the loop, since a Stop() from an item resets frame_.
  const double recordedTime = frame_.frameTime;
  for (const TapeItem& item : items) {
    if (item.beforeFrame())
      Apply(item);
    else
      events_.push_back(item.event);
  }
  return recordedTime;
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

// False while Apply runs, so the tape's own taps are not kept out with the tools'.
bool InputPlayer::toolsBlocked() { return playing_ && !applying_ && !Engine::inFrame(); }

void InputPlayer::Apply(const TapeItem& item) {
  struct Applying {
    Applying() { applying_ = true; }
    ~Applying() { applying_ = false; }
  } applying;
  Scene& scene = SceneManager::ActiveScene();
  switch (item.kind) {
    case TapeItem::Kind::Click:
      // A path that finds no object is skipped.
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
