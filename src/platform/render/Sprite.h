#pragma once
// A picture: RGBA8 pixels kept in memory (so headless runs and tests can read them) and a
// GPU texture made from them on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace sl {

class Sprite : public Asset {
 public:
  /// Colour of pixel (x, y); (0, 0) is the top-left corner.
  using Generator = std::function<Color32(int x, int y)>;

  /// A picture from width*height*4 RGBA bytes, top row first. A buffer of the wrong size
  /// is logged and replaced by a transparent picture of the requested size (at least 1x1).
  static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                            std::vector<uint8_t> rgba);
  /// A picture whose every pixel comes from the generator.
  static std::shared_ptr<Sprite> Generate(std::string name, int width, int height,
                                          const Generator& generator);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Pixel (x, y), top-left origin; transparent black outside the picture.
  Color32 GetPixel(int x, int y) const;
  /// Replaces the pixels (same rules as FromPixels); the texture is re-made on next use.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);

  /// The GPU texture, made (or re-made after a context change) on first use. nullptr when
  /// no GL context is current.
  Texture* texture();

  /// Nine-slice border in pixels (left, bottom, right, top): the corners keep their size
  /// when the picture is stretched (rounded buttons). All zero: plain stretching.
  Vector4 border{0.0f};
  /// Pixels per reference UI unit when drawn at its native size.
  float pixelsPerUnit = 1.0f;
  TextureOptions textureOptions;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  std::unique_ptr<Texture> texture_;
  uint64_t failedGeneration_ = 0;  // the context in which making the texture failed
};

}  // namespace sl
