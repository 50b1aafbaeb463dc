#pragma once
// The glyphs of one font at one pixel size, packed into a picture as they are first needed,
// so text is drawn from exactly the pixels it is shown at (crisp at any window size). The
// picture starts small and doubles its side when it fills, up to 4096.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sl {

class Font;
class Texture;

class GlyphAtlas {
 public:
  GlyphAtlas(const Font& font, int pixelSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  struct Glyph {
    int x = 0, y = 0;           // top-left in the atlas
    int width = 0, height = 0;  // 0 for blank glyphs (spaces)
    int xoff = 0, yoff = 0;     // from the pen on the baseline, in pixels
  };
  /// The glyph, rasterised on first use; nullptr once the atlas is full (logged once).
  const Glyph* Find(uint32_t codepoint);

  int pixelSize() const { return pixelSize_; }
  /// The picture's side in pixels; it may grow with each Find.
  int side() const { return side_; }
  /// White RGBA with the coverage in alpha, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// The GPU copy with every glyph found so far; nullptr without a GL context.
  Texture* texture();

 private:
  /// Doubles the side, keeping every glyph where it is; false at the largest side.
  bool Grow();

  const Font* font_;
  int pixelSize_;
  int side_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // shelf packing, 1 pixel apart
  bool full_ = false;
  bool dirty_ = true;
  // Rows holding glyphs the GPU copy lacks: an update sends only those, not the whole atlas.
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  std::unique_ptr<Texture> texture_;
  std::unique_ptr<Texture> retired_;  // the copy before the last growth
};

}  // namespace sl
