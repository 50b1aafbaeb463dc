/*
 * Turns a UTF-8 string into positioned glyphs for one font size and box. Build decodes the text,
 * has BreakLines cut it into ranges of decoded characters, then walks each range with a pen.
 * Measuring and placing use the same advances and kerning, so aligned lines end where they were
 * measured to.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"

namespace sl {

std::vector<uint32_t> TextLayout::Decode(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow: 0xE2 >> 4 is 0xE, so two. -1
    // marks a byte that cannot start a sequence.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    out.push_back(ok ? cp : 0xFFFDu);
    // A broken sequence skips one byte only, so a valid character right behind it is still found.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

namespace {
struct Line {
  size_t begin = 0, end = 0;  // character range, trailing break excluded
};

float Width(const Font& font, const std::vector<uint32_t>& text, size_t begin, size_t end, float size) {
  float w = 0.0f;
  for (size_t i = begin; i < end; ++i) {
    w += font.Advance(text[i], size);
    if (i + 1 < end) w += font.Kerning(text[i], text[i + 1], size);
  }
  return w;
}

// Greedy breaking: as many words as fit; a word wider than the box gets a line of its own.
std::vector<Line> BreakLines(const Font& font, const std::vector<uint32_t>& text, float size,
                             float width, bool wrap) {
  std::vector<Line> lines;
  size_t start = 0;
  // Runs one past the end to close the last line as well; empty text therefore gives one empty
  // line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    size_t begin = start;
    while (wrap && width > 0.0f && Width(font, text, begin, i, size) > width) {
      // Searches backwards for the last space with fitting text before it; cut ends just behind
      // that space.
      size_t cut = i;
      while (cut > begin && !(text[cut - 1] == ' ' && Width(font, text, begin, cut - 1, size) <= width)) --cut;
      if (cut == begin) {  // no space that helps: break after the first word instead
        cut = begin;
        while (cut < i && text[cut] != ' ') ++cut;
        // A single word is left, which overflows as the last line.
        if (cut >= i) break;
        ++cut;
      }
      // Trailing spaces would shift centred and right-aligned lines.
      size_t end = cut;
      while (end > begin && text[end - 1] == ' ') --end;
      lines.push_back({begin, end});
      begin = cut;
    }
    lines.push_back({begin, i});
    start = i + 1;
  }
  return lines;
}
}  // namespace

TextLayout TextLayout::Build(const Font& font, std::string_view utf8, float fontSize, Vector2 box,
                             int hAlign, int vAlign, bool wrap) {
  TextLayout layout;
  const std::vector<uint32_t> text = Decode(utf8);
  const Font::LineMetrics m = font.Metrics(fontSize);
  layout.lineHeight = m.ascent - m.descent + m.lineGap;
  const std::vector<Line> lines = BreakLines(font, text, fontSize, box.x, wrap);
  // The gap only lies between lines: three lines of height 24 with a gap of 4 take 68.
  const float blockHeight = lines.size() * layout.lineHeight - m.lineGap;
  float y = vAlign == 0 ? 0.0f : vAlign == 1 ? (box.y - blockHeight) * 0.5f : box.y - blockHeight;
  y += m.ascent;
  for (const Line& line : lines) {
    const float w = Width(font, text, line.begin, line.end, fontSize);
    layout.lineWidths.push_back(w);
    float x = hAlign == 0 ? 0.0f : hAlign == 1 ? (box.x - w) * 0.5f : box.x - w;
    for (size_t i = line.begin; i < line.end; ++i) {
      const float advance = font.Advance(text[i], fontSize);
      // A space adds no glyph but still moves the pen.
      if (text[i] != ' ') layout.glyphs.push_back({text[i], {x, y}, advance});
      x += advance;
      if (i + 1 < line.end) x += font.Kerning(text[i], text[i + 1], fontSize);
    }
    y += layout.lineHeight;
  }
  return layout;
}

}  // namespace sl
