#pragma once
// Plays an InputTape back into the frame loop: from Begin() on, each frame runs with its
// recorded length, the tools' recorded taps and joystick holds come just before it, and
// its input step sees the recorded window events instead of the live ones. Live input
// then only watches: Watch() notes a key, button or tap that asks to stop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputTape.h"
#include "platform/input/InputTapeCodec.h"

namespace sl {

class InputPlayer {
 public:
  /// Restores what was held at the tape's start; the tape's first frame is the next
  /// frame to begin (a call inside a frame leaves that frame alone). The tape is its
  /// bytes (InputTapeCodec), read a frame at a time as it plays; false (nothing plays)
  /// when they do not read as a whole tape.
  static bool Begin(std::string tape);
  /// Stops playing; the loop's own frame times and live input take over again.
  static void Stop();
  static bool playing() { return playing_; }
  /// Frames of the tape begun so far (the one under way included).
  static int64_t framesBegun() { return begun_; }
  static int64_t length() { return length_; }
  /// A frame began after the last one on the tape (it ran with the loop's frame time and
  /// no input).
  static bool overran() { return overran_; }
  /// The viewer pressed a key or a gamepad button, or tapped, since Begin.
  static bool stopRequested() { return stopRequested_; }
  /// Whether a tool's tap or joystick hold is kept out now: while a tape plays, the
  /// recorded ones drive the game; the game's own taps inside a frame still work.
  static bool toolsBlocked();

  // Called by the frame loop and Input.
  static double FrameBegins(double frameTime);
  static void FrameEnds();
  /// The window events of the frame under way.
  static const std::vector<InputEvent>& FrameEvents();
  /// Sees a live event while playing.
  static void Watch(const InputEvent& live);

 private:
  static void Apply(const TapeItem& item);

  static inline bool playing_ = false;
  static inline bool applying_ = false;
  static inline bool overran_ = false;
  static inline bool stopRequested_ = false;
  static inline int64_t begun_ = 0;
  static inline int64_t length_ = 0;
  static inline std::optional<InputTapeCodec::Reader> tape_;
  static inline TapeFrame frame_;
  static inline std::vector<InputEvent> events_;
};

}  // namespace sl
