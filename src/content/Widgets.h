#pragma once
// The look shared by the three scenes' screens: white labels with a dark rim that read over
// any planet, rounded buttons with a caption, and the palette they are drawn in.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace starlift {

class Widgets {
 public:
  /// Distance kept from every edge of the canvas (rounded phone corners, notches).
  static constexpr float kEdge = 48.0f;
  static constexpr sl::Color32 kTextColor{255, 255, 255, 255};
  static constexpr sl::Color32 kAccent{255, 176, 46, 255};    // warm amber, the main action
  static constexpr sl::Color32 kButtonColor{38, 58, 112, 235};  // deep blue, other actions
  static constexpr sl::Color32 kPanelColor{8, 12, 30, 200};

  /// A canvas-tagged root with its Canvas.
  static sl::GameObject& Canvas(sl::Scene& scene, const std::string& name, bool tagged);

  /// A label placed by `anchor` (see RectTransform::Place), outlined and shadowed.
  static sl::Text& Label(sl::GameObject& parent, const std::string& name, const std::string& text,
                         float fontSize, sl::TextAlign alignment, sl::Vector2 anchor,
                         sl::Vector2 position, sl::Vector2 size, bool bold = false);

  /// A rounded button with a centred bold caption (a child label).
  static sl::Button& MakeButton(sl::GameObject& parent, const std::string& name,
                                const std::string& caption, sl::Vector2 anchor,
                                sl::Vector2 position, sl::Vector2 size, sl::Color32 color);

  /// A plain or rounded rectangle.
  static sl::Image& Panel(sl::GameObject& parent, const std::string& name, sl::Vector2 anchor,
                          sl::Vector2 position, sl::Vector2 size, sl::Color32 color,
                          float cornerRadius = 0.0f);

  /// The widget's place in a wide window, in the frame of a 1920 x 1080 canvas: its centre at
  /// `centre` (units from the top-left corner), anchored to the parent's centre so a taller
  /// wide window keeps the screen in its middle; its size as in portrait unless given.
  static void Wide(sl::Component& widget, sl::Vector2 centre, float scale = 1.0f);
  static void Wide(sl::Component& widget, sl::Vector2 centre, sl::Vector2 size, float scale = 1.0f);

  /// A part of a portrait column moved whole into a wide window: the widget keeps its pivot
  /// and size, and its position from `from` (in its anchors' units) becomes the same offset,
  /// times `scale`, from `to` (the same anchors' units in a 1920 x 1080 frame); the widget and
  /// its children are scaled alike. In the wide window it is anchored to the parent's centre
  /// like Wide's widgets.
  struct Fold {
    sl::Vector2 from;
    sl::Vector2 to;
    float scale = 1.0f;
    void operator()(sl::Component& widget) const;
  };

  /// A portrait window taller than the reference keeps the screen's column in its middle,
  /// Back right under it, instead of the column at the top and Back at the bottom: the
  /// panel's children placed at its top or bottom edge are placed from its middle instead
  /// (the same place in a window of the reference's shape). Corner widgets stay in their
  /// corners; a wide window keeps the others where they were (their wide placement, else
  /// the edge).
  static void CentreColumn(sl::GameObject& panel);

  /// A plain rectangle that fills its parent: a screen's backdrop or a dim over a panel.
  /// It is drawn, and takes taps, over the whole window (Image::coversWindow).
  static sl::Image& Backdrop(sl::GameObject& parent, const std::string& name, sl::Color32 color);
};

}  // namespace starlift
