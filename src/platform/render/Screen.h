#pragma once
// The size of the picture the game is drawn into, in pixels, for layouts that depend on
// the window's shape (3D decorations kept clear of the UI). Set when the window opens and
// on every frame drawn; without a window it is the canvas's portrait reference size.
namespace sl {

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

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
};

}  // namespace sl
