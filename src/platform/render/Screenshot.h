#pragma once
// Saves what has been drawn this frame (read back from the current framebuffer, so call it
// after drawing and before the window swaps) as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

class Screenshot {
 public:
  /// Reads width x height pixels from the bottom-left of the current framebuffer and writes
  /// them to `path`. False (and one log line) without a GL context, with a bad size, or when
  /// the file cannot be written.
  static bool Write(const std::string& path, int width, int height);
  /// Writes RGBA pixels (top row first) to a PNG. False and one log line on failure.
  static bool WritePixels(const std::string& path, int width, int height,
                          const std::vector<uint8_t>& rgba);
  /// The current framebuffer's pixels, top row first; empty without a GL context.
  static std::vector<uint8_t> ReadPixels(int width, int height);
};

}  // namespace sl
