/*
 * Exposes a label's settings to field visitors and keeps its last glyph layout, rebuilding it when
 * an input differs.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace sl {

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  SL_FIELD(text);
  SL_FIELD(fontSize);
  int align = static_cast<int>(alignment);
  v.Visit("alignment", align);
  alignment = static_cast<TextAlign>(std::clamp(align, 0, static_cast<int>(TextAlign::LowerRight)));
  SL_FIELD(bold);
  SL_FIELD(wrap);
  SL_FIELD(outline);
  SL_FIELD(shadow);
  SL_FIELD(effectColor);
}

const TextLayout& Text::Layout(const Font& font, Vector2 box) const {
  LaidOut& l = laidOut_;
  // Bold and the effects are missing from this key because Build does not take them. An input
  // added to Build must be compared and stored here, or a stale layout comes back.
  if (l.font != &font || l.text != text || l.fontSize != fontSize || l.box != box ||
      l.alignment != alignment || l.wrap != wrap) {
    l.layout = TextLayout::Build(font, text, fontSize, box, horizontalAlign(), verticalAlign(), wrap);
    l.font = &font;
    l.text = text;
    l.fontSize = fontSize;
    l.box = box;
    l.alignment = alignment;
    l.wrap = wrap;
  }
  return l.layout;
}

}  // namespace sl
