#pragma once
// Writes down the input of the frames from Begin() to End() as an InputTape, encoded as it
// goes (InputTapeCodec): each frame's length, the input step's window events and the taps
// and joystick holds that tools make between frames. What the game does to itself inside
// a frame (a menu pressing a button for a key) is not input: it happens again by itself
// when the tape is played.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/input/InputTape.h"
#include "platform/input/InputTapeCodec.h"

namespace sl {

class GameObject;

class InputRecorder {
 public:
  /// Starts a tape with what is held now; its first frame is the next one to begin (a
  /// call inside a frame, say while a scene is built, leaves that frame out).
  static void Begin();
  /// Stops and hands over the tape's bytes (InputTapeCodec), the frame under way included;
  /// "" when nothing was recorded.
  static std::string End();
  /// Stops and forgets the tape.
  static void Cancel();
  static bool recording() { return recording_; }
  /// Frames on the tape so far, the one under way included.
  static size_t frames();

  // Where input enters the game (called by the frame loop, Input and UiAutomation).
  static void FrameBegins(double frameTime);
  static void FrameEnds();
  static void Event(const InputEvent& event);
  static void Click(const GameObject& button);
  static void Joystick(Vector2 axes);
  static void ReleaseJoystick();
  static void Drag(const GameObject& view, float dx, float seconds);

 private:
  static void Tool(TapeItem item);

  static inline bool recording_ = false;
  static inline bool open_ = false;  // a frame of the tape is under way
  static inline std::optional<InputTapeCodec::Writer> writer_;
  static inline TapeFrame current_;
};

}  // namespace sl
