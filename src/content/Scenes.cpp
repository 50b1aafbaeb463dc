#include "content/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace sl::content {

void RegisterScenes() {
  // Each scene starts as a named root; the menus, the run and the HUD are built under it.
  SceneManager::Register(kMenuScene, "Menu", [](Scene& scene) { scene.CreateObject("Menu"); });
  SceneManager::Register(kGameScene, "Game", [](Scene& scene) { scene.CreateObject("Game"); });
  SceneManager::Register(kGameOverScene, "GameOver",
                         [](Scene& scene) { scene.CreateObject("GameOver"); });
}

}  // namespace sl::content
