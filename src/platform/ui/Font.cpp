/*
 * Loads a TrueType file into memory and answers metric and bitmap queries through stb_truetype.
 * Each query converts the font's own units to the requested size with a scale computed on the
 * spot, so one Font serves every size and holds no per-size state.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // private copy: no clash with another user of the library
#include <stb_truetype.h>

#include "platform/core/Log.h"

namespace sl {

struct Font::Impl {
  std::vector<unsigned char> data;  // stb reads the file in place
  stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font not found: " + path);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (impl->data.size() < 12 || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    Log::Error("Font file is not a usable TrueType font: " + path);
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it. Moving the pointer leaves Impl at
  // its address, and info keeps pointing into the same data.
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

const Font* Font::Regular() {
  // The static keeps the result of the first call, a null one included, so a failed load is
  // neither retried nor logged again.
  static const std::unique_ptr<Font> font = Load(STARLIFT_FONT_PATH);
  return font.get();
}

const Font* Font::Bold() {
  static const std::unique_ptr<Font> font = Load(STARLIFT_FONT_BOLD_PATH);
  return font.get();
}

Font::LineMetrics Font::Metrics(float size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  // This scale makes ascent minus descent equal to size; the line gap comes on top.
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, size);
  return {ascent * scale, descent * scale, gap * scale};
}

float Font::Advance(uint32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * stbtt_ScaleForPixelHeight(&impl_->info, size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  const int kern = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
  return kern * stbtt_ScaleForPixelHeight(&impl_->info, size);
}

Font::Bitmap Font::Rasterise(uint32_t codepoint, float pixelSize) const {
  Bitmap b;
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The box is relative to the pen with y down, so y0 is negative for a glyph rising above the
  // baseline.
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  b.width = std::max(0, x1 - x0);
  b.height = std::max(0, y1 - y0);
  b.xoff = x0;
  b.yoff = y0;
  if (b.width == 0 || b.height == 0) return b;  // a space
  b.coverage.assign(static_cast<size_t>(b.width) * b.height, 0);
  // The second b.width is the row stride: rows are packed without padding.
  stbtt_MakeCodepointBitmap(&impl_->info, b.coverage.data(), b.width, b.height, b.width, scale, scale,
                            static_cast<int>(codepoint));
  return b;
}

}  // namespace sl
