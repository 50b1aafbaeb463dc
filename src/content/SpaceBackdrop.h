#pragma once
// The 3D scenery behind the menus: a camera under the starry sky, a sun, and a few of the
// game's planets and the selected rocket standing in it (meshes only, no behaviour).
#include <vector>

#include "platform/core/Scene.h"

namespace starlift {

class SpaceBackdrop {
 public:
  /// The decorations made, in order: the ringed planet, the blue one, the small one, and
  /// the rocket when asked for (an absent template is left out).
  static std::vector<sl::GameObject*> Build(sl::Scene& scene, bool withRocket);
  /// Copies the look of a template object (its meshes and those of its children and
  /// grandchildren, with their placement) onto `target`, without any behaviour.
  static void Dress(sl::GameObject& target, const sl::GameObject& source);
};

}  // namespace starlift
