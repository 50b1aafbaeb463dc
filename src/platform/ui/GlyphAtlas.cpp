#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace sl {

namespace {
// Room for a few hundred glyphs at the size, within what every GPU takes.
int SideFor(int pixelSize) {
  int side = 256;
  while (side < pixelSize * 16 && side < 4096) side *= 2;
  return side;
}
}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize)
    : font_(&font), pixelSize_(std::max(pixelSize, 1)), side_(SideFor(pixelSize_)) {
  pixels_.assign(static_cast<size_t>(side_) * side_ * 4, 0);
  for (size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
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
    if (g.width + 2 > side_ || penY_ + g.height + 1 > side_) {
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
    dirty_ = true;
  }
  return &glyphs_.emplace(codepoint, g).first->second;
}

Texture* GlyphAtlas::texture() {
  if (texture_ && !texture_->valid()) {
    texture_.reset();
    dirty_ = true;
  }
  if (!texture_) {
    texture_ = Texture::Create(side_, side_, pixels_.data());
    dirty_ = false;
  } else if (dirty_) {
    texture_->Update(0, 0, side_, side_, pixels_.data());
    dirty_ = false;
  }
  return texture_.get();
}

}  // namespace sl
