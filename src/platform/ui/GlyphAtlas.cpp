#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace sl {

namespace {
// What every GPU takes.
constexpr int kMaxSide = 4096;

// Room for a row or two of glyphs at the size to begin with; the atlas doubles when it fills
// (a title's few large letters need not take the memory of a whole alphabet).
int FirstSideFor(int pixelSize) {
  int side = 256;
  while (side < pixelSize * 4 && side < kMaxSide) side *= 2;
  return side;
}

// White with no coverage.
void Clear(std::vector<uint8_t>& pixels, size_t count) {
  pixels.resize(count * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    pixels[i + 3] = 0;
  }
}
}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize)
    : font_(&font), pixelSize_(std::max(pixelSize, 1)), side_(FirstSideFor(pixelSize_)) {
  Clear(pixels_, static_cast<size_t>(side_) * side_);
}

bool GlyphAtlas::Grow() {
  if (side_ >= kMaxSide) return false;
  // The glyphs keep their places in the top-left corner; the GPU copy is made anew.
  const int old = side_;
  side_ *= 2;
  std::vector<uint8_t> grown;
  Clear(grown, static_cast<size_t>(side_) * side_);
  const size_t oldRow = static_cast<size_t>(old) * 4, newRow = static_cast<size_t>(side_) * 4;
  for (int y = 0; y < old; ++y)
    std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(y * oldRow), oldRow,
                grown.begin() + static_cast<ptrdiff_t>(y * newRow));
  pixels_.swap(grown);
  // The old GPU copy may still be the one the UI batch in progress draws with (its texture
  // coordinates were made for it): it lives until a new copy has been made and retired in
  // turn, so a text that grows the atlas twice before its copy is made keeps the one the
  // batch holds.
  if (texture_) retired_ = std::move(texture_);
  return true;
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph* GlyphAtlas::Find(uint32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
  const Font::Bitmap bitmap = font_->Rasterise(codepoint, static_cast<float>(pixelSize_));
  Glyph g{0, 0, bitmap.width, bitmap.height, bitmap.xoff, bitmap.yoff};
  if (g.width > 0 && g.height > 0) {
    if (penX_ + g.width + 1 > side_) {  // next shelf
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    while (g.width + 2 > side_ || penY_ + g.height + 1 > side_) {
      if (Grow()) continue;
      if (!full_) Log::Warning("Glyph atlas full at " + std::to_string(pixelSize_) + " px; some text is not drawn");
      full_ = true;
      return nullptr;
    }
    g.x = penX_;
    g.y = penY_;
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        pixels_[(static_cast<size_t>(g.y + row) * side_ + g.x + col) * 4 + 3] =
            bitmap.coverage[static_cast<size_t>(row) * g.width + col];
    penX_ += g.width + 1;
    rowHeight_ = std::max(rowHeight_, g.height);
    dirtyTop_ = dirty_ ? std::min(dirtyTop_, g.y) : g.y;
    dirtyBottom_ = dirty_ ? std::max(dirtyBottom_, g.y + g.height) : g.y + g.height;
    dirty_ = true;
  }
  return &glyphs_.emplace(codepoint, g).first->second;
}

Texture* GlyphAtlas::texture() {
  if (texture_ && !texture_->valid()) texture_.reset();  // its context went: all anew
  if (!texture_) {
    texture_ = Texture::Create(side_, side_, pixels_.data());
    dirty_ = false;
  } else if (dirty_) {
    const size_t rowBytes = static_cast<size_t>(side_) * 4;
    texture_->Update(0, dirtyTop_, side_, dirtyBottom_ - dirtyTop_,
                     pixels_.data() + static_cast<size_t>(dirtyTop_) * rowBytes);
    dirty_ = false;
  }
  return texture_.get();
}

}  // namespace sl
