#pragma once
// A scene with one canvas and helpers to place widgets on it, and to run frames of the
// update step with a chosen frame time.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace sl::test {

struct UiTestScene {
  Scene scene{"ui-test"};
  GameObject& canvas = MakeCanvas(scene, "Canvas");

  static GameObject& MakeCanvas(Scene& s, const std::string& name, int sortOrder = 0) {
    GameObject& go = s.CreateObject(name);
    go.AddComponent<Canvas>().sortOrder = sortOrder;
    return go;
  }

  /// A widget with an image, placed by its top-left corner in canvas units.
  static GameObject& AddBox(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size) {
    GameObject& go = parent.CreateChild(name);
    go.AddComponent<RectTransform>().Place(Vector2(0.0f), topLeft, size);
    go.AddComponent<Image>();
    return go;
  }
  GameObject& AddBox(const std::string& name, Vector2 topLeft, Vector2 size) {
    return AddBox(canvas, name, topLeft, size);
  }

  UiEventSystem& events() { return scene.System<UiEventSystem>(); }
  void Tap(int pointer, Vector2 at) {
    events().PointerDown(pointer, at);
    events().PointerUp(pointer, at);
  }

  /// Starts pending components and runs the update step once with frame time dt.
  void Frame(float dt = 1.0f / 60.0f) {
    Time::deltaTime = Time::unscaledDeltaTime = dt;
    scene.RunPendingStarts();
    scene.Update();
  }
};

}  // namespace sl::test
