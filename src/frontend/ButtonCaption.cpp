#include "frontend/ButtonCaption.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace starlift {

sl::Text* ButtonCaption::Of(const sl::Button* button) {
  if (button == nullptr) return nullptr;
  // A hidden button keeps its caption up to date too, ready for when it shows.
  const sl::GameObject& go = button->gameObject();
  return go.GetComponentInChildren<sl::Text>(!go.activeInHierarchy());
}

void ButtonCaption::Set(const sl::Button* button, const std::string& text, sl::Color32 color) {
  if (sl::Text* caption = Of(button)) {
    caption->text = text;
    caption->color = color;
  }
}

void ButtonCaption::SetColor(const sl::Button* button, sl::Color32 color) {
  if (sl::Text* caption = Of(button)) caption->color = color;
}

}  // namespace starlift
