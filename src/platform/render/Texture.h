#pragma once
// A 2D RGBA8 texture on the GPU. Pixel rows are given top row first (as pictures are
// stored); texture coordinate v = 0 is the top row.
#include <cstdint>
#include <memory>

namespace sl {

struct TextureOptions {
  bool smooth = true;    // linear filtering (false: nearest, for pixel art)
  bool repeat = false;   // wrap instead of clamping at the edges
  bool mipmaps = false;  // build mipmaps (smooth minification of large pictures)
};

class Texture {
 public:
  /// Uploads width x height RGBA8 pixels (rgba may be null: contents undefined, for atlases
  /// filled with Update). Returns nullptr and logs one line when the size is not positive,
  /// exceeds the GPU's limit, or no GL context is current.
  static std::unique_ptr<Texture> Create(int width, int height, const uint8_t* rgba,
                                         TextureOptions options = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Replaces a w x h region at (x, y) (top-left origin); ignored (with a log line) when
  /// the region is outside the texture.
  void Update(int x, int y, int w, int h, const uint8_t* rgba);
  /// Binds to texture unit `unit` (0..15).
  void Bind(int unit = 0) const;

  int width() const { return width_; }
  int height() const { return height_; }
  /// The GL texture name (for code that issues GL calls itself).
  unsigned textureId() const { return texture_; }
  /// False once the GL context it was made in has gone (the object must be re-made).
  bool valid() const;

 private:
  Texture(unsigned texture, int width, int height, uint64_t generation, bool mipmaps);
  unsigned texture_ = 0;
  int width_ = 0;
  int height_ = 0;
  uint64_t generation_ = 0;
  bool mipmaps_ = false;
};

}  // namespace sl
