#pragma once
// The 3D scenery behind the menus: a camera under the starry sky, a sun, and a few of the
// game's planets and the Base rocket standing in it (meshes only, no behaviour).
#include "platform/core/Scene.h"

namespace starlift {

class SpaceBackdrop {
 public:
  static void Build(sl::Scene& scene, bool withRocket);
};

}  // namespace starlift
