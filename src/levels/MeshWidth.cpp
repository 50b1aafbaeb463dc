/*
 * Finds a placement width by walking an object's subtree until the first mesh turns up.
 */
#include "levels/MeshWidth.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace starlift {

float MeshWidth::Of(const sl::GameObject& object) {
  float width = 0.0f;
  object.VisitSubtree(false, [&](const sl::GameObject& go) {
    for (const auto* renderer : go.GetComponents<sl::MeshRenderer>()) {
      if (renderer->mesh) {
        width = renderer->mesh->bounds().size.x;
        // Ends the walk, so a later mesh cannot overwrite the width.
        return false;
      }
    }
    return true;
  });
  return width;
}

}  // namespace starlift
