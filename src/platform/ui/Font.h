#pragma once
// A TrueType font (DejaVu Sans): metrics for laying text out and glyph coverage bitmaps for
// the atlas, at any pixel size. Reads only the file; no GPU needed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class Font {
 public:
  /// The game's fonts, loaded on first use from the installed DejaVu files; nullptr (and
  /// one log line) when a file is missing or broken, and text is then not drawn.
  static const Font* Regular();
  static const Font* Bold();
  /// A font from a file; nullptr and one log line on failure.
  static std::unique_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Vertical metrics at a line height (pixels or canvas units alike); descent < 0.
  struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
  };
  LineMetrics Metrics(float size) const;
  /// Horizontal advance of a character at a size.
  float Advance(uint32_t codepoint, float size) const;
  /// Extra advance between two characters (negative pulls them together).
  float Kerning(uint32_t left, uint32_t right, float size) const;

  /// Coverage of one glyph rasterised at `pixelSize`; offsets from the pen on the baseline.
  struct Bitmap {
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    std::vector<uint8_t> coverage;  // width x height, top row first
  };
  Bitmap Rasterise(uint32_t codepoint, float pixelSize) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sl
