#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace sl {

namespace {
void CollectCanvases(GameObject& go, std::vector<Canvas*>& out) {
  if (!go.activeSelf() || go.destroyed()) return;
  if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled) {
    out.push_back(canvas);
    return;  // a canvas inside it is drawn as part of it
  }
  // Reached for a disabled canvas too, so an enabled canvas beneath it is still found.
  for (auto& child : go.children()) CollectCanvases(*child, out);
}

void FlattenInto(GameObject& go, const UiFrame& parentFrame, float parentScale, std::vector<UiNode>& out) {
  if (!go.activeSelf() || go.destroyed()) return;
  const auto* rt = go.GetComponent<RectTransform>();
  const float placementScale = rt != nullptr ? parentScale * rt->PlacementScale() : parentScale;
  // A canvas inside a canvas spans the root rect again, as RectTransform::FrameOf has it.
  const UiFrame frame = go.GetComponent<Canvas>() ? Canvas::RootFrame()
                        : rt                      ? rt->FrameIn(parentFrame)
                                                  : parentFrame;
  // A backdrop or a dim is drawn, and takes taps, over the whole window; what it holds is
  // still laid out in its own rectangle.
  const auto* image = go.GetComponent<Image>();
  out.push_back({&go, image && image->coversWindow ? Canvas::WindowFrame() : frame, placementScale});
  for (auto& child : go.children()) FlattenInto(*child, frame, placementScale, out);
}
}  // namespace

std::vector<Canvas*> UiTree::CanvasesInDrawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (auto& root : scene.roots()) CollectCanvases(*root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

std::vector<UiNode> UiTree::Flatten(GameObject& canvasObject) {
  std::vector<UiNode> nodes;
  if (!canvasObject.activeInHierarchy()) return nodes;
  const UiFrame root = Canvas::RootFrame();
  nodes.push_back({&canvasObject, root, 1.0f});
  for (auto& child : canvasObject.children()) FlattenInto(*child, root, 1.0f, nodes);
  return nodes;
}

}  // namespace sl
