#pragma once
// Where the on-screen joystick sits and how big it is: "JoystickSide" ("Left" or "Right",
// "Left" while absent or unknown) and "JoystickSize" (50..150 percent, 100 while absent).
// A run reads them when it starts.
namespace starlift {

class JoystickSettings {
 public:
  static constexpr int kMinSize = 50;
  static constexpr int kMaxSize = 150;
  static constexpr int kDefaultSize = 100;

  static bool OnRight();
  static void SetOnRight(bool right);
  /// The stored size, kept within 50..150.
  static int Size();
  static void SetSize(int percent);
};

}  // namespace starlift
