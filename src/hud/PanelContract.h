#pragma once
// How a power-up panel finds its parts: its subtree in hierarchy order (the panel first,
// then its descendants depth first, active objects only, as at set-up). The count or
// status label is the first label, the stock image the image at index 1 (index 0 is the
// panel's own face) and the countdown the object at index 2.
#include <cstddef>

namespace sl {
class GameObject;
class Image;
class Text;
}  // namespace sl

namespace starlift {

class PanelContract {
 public:
  static constexpr size_t kStockImage = 1;
  static constexpr size_t kCountdownObject = 2;

  /// nullptr when the subtree has no label.
  static sl::Text* FirstText(const sl::GameObject& panel);
  /// nullptr when the subtree has fewer images.
  static sl::Image* ImageAt(const sl::GameObject& panel, size_t index);
  /// nullptr when the subtree has fewer objects.
  static sl::GameObject* ObjectAt(sl::GameObject& panel, size_t index);
};

}  // namespace starlift
