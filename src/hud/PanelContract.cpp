/*
 * Finds a panel's labels, images and objects by their place in its subtree, answering nullptr when
 * there are too few.
 */
#include "hud/PanelContract.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace starlift {

sl::Text* PanelContract::FirstText(const sl::GameObject& panel) {
  return panel.GetComponentInChildren<sl::Text>();
}

sl::Image* PanelContract::ImageAt(const sl::GameObject& panel, size_t index) {
  const auto images = panel.GetComponentsInChildren<sl::Image>();
  return index < images.size() ? images[index] : nullptr;
}

namespace {

/// Pre-order walk over active objects, counting down to the wanted one.
sl::GameObject* Nth(sl::GameObject& go, size_t& remaining) {
  // An inactive object hides its whole subtree and uses up no index. With active children A
  // (holding A1) and B, index 2 is A1, or nothing if A is inactive.
  if (!go.activeSelf()) return nullptr;
  if (remaining == 0) return &go;
  --remaining;
  for (const auto& child : go.children())
    if (sl::GameObject* found = Nth(*child, remaining)) return found;
  return nullptr;
}

}  // namespace

sl::GameObject* PanelContract::ObjectAt(sl::GameObject& panel, size_t index) {
  return Nth(panel, index);
}

}  // namespace starlift
