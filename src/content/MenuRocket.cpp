/*
 * Compares the selected model's name with the one worn on every frame, and rebuilds the rocket's
 * children from that model's prefab when they differ.
 */
#include "content/MenuRocket.h"

#include "content/MenuDecorations.h"
#include "content/SpaceBackdrop.h"
#include "frontend/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace starlift {

bool MenuRocket::Show() {
  const std::string model = MainMenu::SelectedModel();
  if (model == shown) return false;
  const sl::GameObject* source = sl::Resources::Load(std::string("Prefabs/") + model);
  // `shown` stays as it was, so the next frame tries the same prefab again.
  if (source == nullptr) return false;
  for (const auto& child : gameObject().children()) sl::Destroy(*child);
  shown = model;
  SpaceBackdrop::Dress(gameObject(), *source);
  // Another model has another outline: the scenery finds it a place again.
  if (auto* layout = scene().FindObjectOfType<MenuDecorations>()) layout->Invalidate();
  return true;
}

}  // namespace starlift
