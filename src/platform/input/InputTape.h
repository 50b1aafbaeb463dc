#pragma once
// The input of a stretch of frames, as it reached the game: for each frame its length, the
// taps and joystick holds that tools (the pilot, automation) made just before it, and the
// window's events of its input step. Played back into the same frame loop from the same
// starting state, it makes the same frames happen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"

namespace sl {

struct TapeItem {
  enum class Kind : uint8_t {
    Event,            // a window event of the input step (keys, pointers, gamepad, focus)
    Click,            // a tool's tap on the button at `path`, before the frame
    Joystick,         // a tool's joystick hold at `value` (h, v), before the frame
    ReleaseJoystick,  // a tool let go of the joystick, before the frame
    Drag,             // a tool's drag of the scroll view at `path` by value.x over value.y s
  };

  Kind kind = Kind::Event;
  InputEvent event;
  /// The object's path from its root ("Canvas/ShieldPanel").
  std::string path;
  Vector2 value{0.0f};

  bool beforeFrame() const { return kind != Kind::Event; }
  bool operator==(const TapeItem& other) const;
};

struct TapeFrame {
  /// The frame's length, unscaled, as the loop ran it.
  double frameTime = 0.0;
  /// In the order they happened; the tools' items before the input step's events.
  std::vector<TapeItem> items;
};

struct InputTape {
  /// What was held when the first frame began.
  InputSnapshot start;
  std::vector<TapeFrame> frames;
};

bool operator==(const InputEvent& a, const InputEvent& b);

}  // namespace sl
