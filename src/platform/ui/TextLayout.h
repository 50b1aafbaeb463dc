#pragma once
// Where each character of a label goes: lines broken at "\n" and, when wrapping, at spaces
// to fit the width; each line aligned in the box. In the label's own units (canvas units at
// its font size), y down from the box's top.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Font;

struct PlacedGlyph {
  uint32_t codepoint = 0;
  Vector2 pen{0.0f};  // the glyph's origin on its baseline
  float advance = 0.0f;
};

class TextLayout {
 public:
  /// hAlign / vAlign: 0 left / top, 1 centre / middle, 2 right / bottom.
  static TextLayout Build(const Font& font, std::string_view utf8, float fontSize, Vector2 box,
                          int hAlign, int vAlign, bool wrap);

  /// The characters of a UTF-8 string; a broken sequence reads as U+FFFD.
  static std::vector<uint32_t> Decode(std::string_view utf8);

  std::vector<PlacedGlyph> glyphs;  // spaces and line breaks left out
  std::vector<float> lineWidths;
  float lineHeight = 0.0f;
};

}  // namespace sl
