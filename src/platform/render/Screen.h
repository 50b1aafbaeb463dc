#pragma once
// The size of the picture the game is drawn into, in pixels, for layouts that depend on
// the window's shape (3D decorations kept clear of the UI). Set when the window opens and
// on every frame drawn; without a window it is the canvas's portrait reference size.
// The safe area is what a phone's rounded corners, notch and home bar leave of it (the
// browser's safe-area insets; none on the desktop).

namespace sl {

/// Pixels kept clear at each side of the picture.
struct ScreenInsets {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool operator==(const ScreenInsets&) const = default;
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  /// Width over height.
  static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
  /// Ignores an empty size (a minimised window keeps the last real one).
  static void Set(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
  }
  static const ScreenInsets& safeInsets() { return insets_; }
  /// Negative or non-finite insets count as none; together they leave at least half of
  /// each side of the picture.
  static void SetSafeInsets(ScreenInsets insets) {
    auto sound = [](float v) { return v > 0.0f && v < 1e6f ? v : 0.0f; };
    insets = {sound(insets.left), sound(insets.top), sound(insets.right), sound(insets.bottom)};
    auto halve = [](float& a, float& b, float side) {
      const float sum = a + b, most = side * 0.5f;
      if (sum > most) a *= most / sum, b *= most / sum;
    };
    halve(insets.left, insets.right, static_cast<float>(width_));
    halve(insets.top, insets.bottom, static_cast<float>(height_));
    insets_ = insets;
  }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline ScreenInsets insets_;
};

}  // namespace sl
