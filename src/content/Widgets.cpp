/*
 * Makes the basic UI objects that panels are assembled from and gives them a second placement for
 * wide windows. Apart from Canvas, the makers create a child, set up its RectTransform and add the
 * graphic; MakeButton builds on Panel and Label. Wide and Fold set the wide placement only. Fold
 * derives it from the tall one, so it belongs before CentreColumn, which rewrites the tall one.
 */
#include "content/Widgets.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace starlift {

sl::GameObject& Widgets::Canvas(sl::Scene& scene, const std::string& name, bool tagged) {
  sl::GameObject& canvas = scene.CreateObject(name);
  if (tagged) canvas.tag = "Canvas";
  canvas.AddComponent<sl::Canvas>();
  return canvas;
}

sl::Text& Widgets::Label(sl::GameObject& parent, const std::string& name, const std::string& text,
                         float fontSize, sl::TextAlign alignment, sl::Vector2 anchor, sl::Vector2 position,
                         sl::Vector2 size, bool bold) {
  sl::GameObject& go = parent.CreateChild(name);
  go.AddComponent<sl::RectTransform>().Place(anchor, position, size);
  sl::Text& label = go.AddComponent<sl::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.bold = bold;
  label.color = kTextColor;
  label.outline = true;
  label.shadow = true;
  return label;
}

// Corner radius and caption follow the height: a button 150 high gets a radius of 45 and a font
// size of 63. The caption is stretched over the face, so it goes on filling a resized button.
sl::Button& Widgets::MakeButton(sl::GameObject& parent, const std::string& name, const std::string& caption,
                                sl::Vector2 anchor, sl::Vector2 position, sl::Vector2 size,
                                sl::Color32 color) {
  sl::Image& face = Panel(parent, name, anchor, position, size, color, size.y * 0.3f);
  sl::GameObject& go = face.gameObject();
  sl::Button& button = go.AddComponent<sl::Button>();
  sl::Text& text = Label(go, "Caption", caption, size.y * 0.42f, sl::TextAlign::MiddleCenter,
                         sl::Vector2(0.5f), sl::Vector2(0.0f), size, true);
  text.gameObject().GetComponent<sl::RectTransform>()->Stretch();
  text.shadow = false;
  return button;
}

sl::Image& Widgets::Panel(sl::GameObject& parent, const std::string& name, sl::Vector2 anchor,
                          sl::Vector2 position, sl::Vector2 size, sl::Color32 color, float cornerRadius) {
  sl::GameObject& go = parent.CreateChild(name);
  go.AddComponent<sl::RectTransform>().Place(anchor, position, size);
  sl::Image& image = go.AddComponent<sl::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  return image;
}

// Takes the size delta as it is now, so set the final size first. A widget stretched by its
// anchors needs the overload with an explicit size.
void Widgets::Wide(sl::Component& widget, sl::Vector2 centre, float scale) {
  Wide(widget, centre, widget.GetComponent<sl::RectTransform>()->sizeDelta, scale);
}

// The centre counts from the top left of a 1920 by 1080 frame and becomes an offset from the
// middle: (1425, 103) turns into (465, -437).
void Widgets::Wide(sl::Component& widget, sl::Vector2 centre, sl::Vector2 size, float scale) {
  widget.GetComponent<sl::RectTransform>()->PlaceWide(sl::Vector2(0.5f), centre - sl::Vector2(960.0f, 540.0f), size,
                                                      scale);
}

// Example: anchor (0.5, 0), position (0, 1115), from (0, 930), to (465, 180), scale 0.9.
// fromCentre is (0, -540), the scaled distance (0, 166.5), the result (465, -193.5).
void Widgets::Fold::operator()(sl::Component& widget) const {
  sl::RectTransform& rect = *widget.GetComponent<sl::RectTransform>();
  // Measured from the parent's centre instead of its anchor, so the screen stays together in
  // the middle of a wide window taller than 1080 units.
  const sl::Vector2 fromCentre = (rect.anchorMin - sl::Vector2(0.5f)) * sl::Vector2(1920.0f, 1080.0f);
  rect.PlaceWide(sl::Vector2(0.5f), fromCentre + to + (rect.anchoredPosition - from) * scale, rect.sizeDelta, scale);
  rect.widePivot = rect.pivot;
}

// Re-anchors top and bottom children to the middle, so a window taller than the reference height
// leaves its extra space outside the column. Corner widgets and vertically stretched ones stay
// put. A second call finds the anchors at 0.5 and changes nothing.
void Widgets::CentreColumn(sl::GameObject& panel) {
  for (auto& child : panel.children()) {
    auto* rect = child->GetComponent<sl::RectTransform>();
    if (rect == nullptr || rect->anchorMin.y != rect->anchorMax.y) continue;
    const bool corner = rect->anchorMin.x == rect->anchorMax.x && rect->anchorMin.x != 0.5f;
    const float edge = rect->anchorMin.y;
    if (corner || (edge != 0.0f && edge != 1.0f)) continue;
    if (!rect->wide) {  // a wide window keeps it at the edge
      // Copies the edge placement, so it has to precede the shift below. PlaceWide takes one
      // anchor; without the separate far anchor a child spanning the width would lose its span.
      rect->PlaceWide(rect->anchorMin, rect->anchoredPosition, rect->sizeDelta);
      rect->wideAnchorMax = rect->anchorMax;
      rect->widePivot = rect->pivot;
    }
    rect->anchorMin.y = rect->anchorMax.y = 0.5f;
    // Top children lose half the reference height and bottom ones gain it, which cancels the
    // anchor's move at exactly that height.
    rect->anchoredPosition.y += (edge - 0.5f) * sl::Canvas::kReferenceHeight;
  }
}

sl::Image& Widgets::Backdrop(sl::GameObject& parent, const std::string& name, sl::Color32 color) {
  sl::GameObject& go = parent.CreateChild(name);
  go.AddComponent<sl::RectTransform>().Stretch();
  sl::Image& image = go.AddComponent<sl::Image>();
  image.color = color;
  image.coversWindow = true;  // past a phone's safe-area insets too
  return image;
}

}  // namespace starlift
