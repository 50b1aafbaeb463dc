#pragma once
// The placement clearance of planets, pick-ups, black holes and batteries: the X size of
// the own bounding box of the first mesh on an object or, failing that, on its descendants
// in hierarchy order, in mesh units (the object's scale is not applied).

namespace sl {
class GameObject;
}  // namespace sl

namespace starlift {

class MeshWidth {
 public:
  /// 0 when the object has no mesh anywhere in its subtree.
  static float Of(const sl::GameObject& object);
};

}  // namespace starlift
