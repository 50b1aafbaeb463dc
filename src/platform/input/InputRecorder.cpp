/*
 * Gathers one frame's input in current_ and passes it to writer_ when the frame ends. Begin() must
 * come first, since the other calls record nothing until it has set recording_. Window events and
 * tool actions share the item list, so they stay in the order they arrived.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace sl {

void InputRecorder::Begin() {
  writer_.emplace(Input::Snapshot());
  current_ = TapeFrame{};
  open_ = false;
  recording_ = true;
}

std::string InputRecorder::End() {
  if (!recording_ || !writer_) return {};
  // A frame under way is kept as it stands; tool items waiting for a next frame are dropped by
  // Cancel().
  if (open_) writer_->Add(current_);
  std::string out = writer_->Finish();
  Cancel();
  return out;
}

void InputRecorder::Cancel() {
  recording_ = open_ = false;
  writer_.reset();
  current_ = TapeFrame{};
}

size_t InputRecorder::frames() {
  return (writer_ ? static_cast<size_t>(writer_->frames()) : 0) + (open_ ? 1 : 0);
}

void InputRecorder::FrameBegins(double frameTime) {
  if (!recording_) return;
  // Only the length is set here, because current_ may already hold tool items made since the last
  // frame; clearing it would lose them.
  current_.frameTime = frameTime;
  open_ = true;
}

void InputRecorder::FrameEnds() {
  // After a Begin() inside a frame open_ is still false, so that frame's end writes nothing.
  if (!recording_ || !open_) return;
  writer_->Add(current_);
  current_ = TapeFrame{};
  open_ = false;
  if (writer_->frames() >= InputTapeCodec::kMaxFrames) {
    Log::Warning("InputRecorder: " + std::to_string(writer_->frames()) +
                 " frames are more than a recording keeps; this one is dropped");
    // The whole recording goes, so a later End() returns an empty string.
    Cancel();
  }
}

void InputRecorder::Event(const InputEvent& event) {
  using T = InputEvent::Type;
  if (!recording_) return;
  // Closing the window ends the program, and full screen is the loop's business.
  if (event.type == T::Quit) return;
  if ((event.type == T::KeyDown || event.type == T::KeyUp) && event.key == InputKey::F11) return;
  TapeItem item;
  item.event = event;
  current_.items.push_back(std::move(item));
}

void InputRecorder::Tool(TapeItem item) {
  if (!recording_ || Engine::inFrame()) return;
  current_.items.push_back(std::move(item));
}

void InputRecorder::Click(const GameObject& button) {
  TapeItem item;
  item.kind = TapeItem::Kind::Click;
  // The path is stored, not the object, because the player looks it up again in the scene active
  // at replay.
  item.path = button.path();
  Tool(std::move(item));
}

void InputRecorder::Joystick(Vector2 axes) {
  TapeItem item;
  item.kind = TapeItem::Kind::Joystick;
  item.value = axes;
  Tool(std::move(item));
}

void InputRecorder::ReleaseJoystick() {
  TapeItem item;
  item.kind = TapeItem::Kind::ReleaseJoystick;
  Tool(std::move(item));
}

void InputRecorder::Drag(const GameObject& view, float dx, float seconds) {
  TapeItem item;
  item.kind = TapeItem::Kind::Drag;
  item.path = view.path();
  // InputPlayer::Apply() unpacks x as the distance and y as the seconds, so the order must match.
  item.value = Vector2(dx, seconds);
  Tool(std::move(item));
}

}  // namespace sl
