/*
 * Reads the framebuffer back and stores it as a PNG. Write checks the context and size, then
 * passes the result of ReadPixels to WritePixels, which also accepts pixels from elsewhere. Rows
 * are top first in between.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/GpuContext.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC  // private copy: no clash with another user of the library
#include <stb_image_write.h>

namespace sl {
namespace {

constexpr int kMaxSide = 16384;

// At the largest size a picture takes 1 GiB, and the row length of 65536 bytes still fits the int
// that stb expects.
bool SizeOk(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

std::vector<uint8_t> Screenshot::ReadPixels(int width, int height) {
  if (!GpuContext::available() || !SizeOk(width, height)) return {};
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  // Without padding a row is exactly width * 4 bytes. An alignment of 8 would stretch a 3 pixel
  // row from 12 to 16 bytes and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom; pictures are stored top row first.
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(&topDown[static_cast<size_t>(y) * row],
                &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  return topDown;
}

bool Screenshot::WritePixels(const std::string& path, int width, int height,
                             const std::vector<uint8_t>& rgba) {
  // The exact length is required because the PNG writer reads height rows without knowing the
  // vector's size.
  if (!SizeOk(width, height) ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Screenshot: no picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " to write to '" + path + "'");
    return false;
  }
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    Log::Error("Screenshot: cannot write '" + path + "'");
    return false;
  }
  return true;
}

bool Screenshot::Write(const std::string& path, int width, int height) {
  if (!GpuContext::available()) {
    Log::Error("Screenshot: nothing drawn to save (no GL context) for '" + path + "'");
    return false;
  }
  if (!SizeOk(width, height)) {
    Log::Error("Screenshot: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  return WritePixels(path, width, height, ReadPixels(width, height));
}

}  // namespace sl
