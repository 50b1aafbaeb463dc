#pragma once
// A text label drawn in DejaVu Sans inside the widget's rect. Readable over any planet
// through an optional dark outline and drop shadow.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace sl {

class Font;

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
  SL_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }  // labels never swallow taps meant for what is below
  void Reflect(FieldVisitor& v) override;

  std::string text;
  /// Line height in canvas units.
  float fontSize = 48.0f;
  TextAlign alignment = TextAlign::UpperLeft;
  bool bold = false;
  /// Breaks lines at spaces to fit the rect's width (explicit "\n" always breaks).
  bool wrap = true;
  /// A dark rim around the glyphs.
  bool outline = false;
  /// A dark copy of the glyphs offset down and to the right.
  bool shadow = false;
  /// Colour of the outline and the shadow; its alpha is multiplied by the text's alpha.
  Color32 effectColor{0, 0, 0, 190};

  /// 0 left / top, 1 centre / middle, 2 right / bottom.
  int horizontalAlign() const { return static_cast<int>(alignment) % 3; }
  int verticalAlign() const { return static_cast<int>(alignment) / 3; }

  /// Where the characters go in a box of `box` canvas units, in `font`: laid out again only
  /// when the text, the box or a setting it depends on changed since the last call.
  const TextLayout& Layout(const Font& font, Vector2 box) const;

 private:
  struct LaidOut {
    const Font* font = nullptr;
    std::string text;
    float fontSize = 0.0f;
    Vector2 box{0.0f};
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = false;
    TextLayout layout;
  };
  mutable LaidOut laidOut_;
};

}  // namespace sl
