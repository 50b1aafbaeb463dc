#pragma once
// Walks the UI: the canvases of a scene in draw order and, inside each, the active widgets
// in hierarchy order (pre-order, depth first) with their frames. Drawing and hit testing
// both use this one order, so what is drawn last is what a tap reaches first.
#include <vector>

#include "platform/ui/RectTransform.h"

namespace sl {

class Canvas;
class Scene;

struct UiNode {
  GameObject* object = nullptr;
  UiFrame frame;
  /// The product of the wide placements' scales on the way down (1 in portrait): texts are
  /// rasterised at their size times this, so a widget scaled by its placement stays sharp
  /// while one scaled by an animation is stretched.
  float placementScale = 1.0f;
};

class UiTree {
 public:
  /// Active canvases that are not inside another canvas, by ascending sortOrder, ties in
  /// hierarchy order.
  static std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
  /// The canvas object and its active descendants, in draw order, with their frames.
  /// Objects destroyed this frame are left out.
  static std::vector<UiNode> Flatten(GameObject& canvasObject);
};

}  // namespace sl
