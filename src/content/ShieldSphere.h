#pragma once
// The look of the rocket's shield sphere and its fade. The fade (ShieldAnimation) writes
// white with an opacity onto the sphere's material, so the sphere's cyan and its
// see-through strength live in the mesh's vertex colours: fully "opaque" it is a bright
// translucent bubble, and it clears from there as the shield runs out.
#include <memory>

#include "platform/core/Math.h"

namespace sl {
class GameObject;
class Material;
class Mesh;
}  // namespace sl

namespace starlift {

class ShieldSphere {
 public:
  /// The bubble's colour and its strongest opacity.
  static constexpr sl::Color32 kTint{110, 225, 255, 150};

  /// A unit-diameter sphere painted kTint.
  static std::shared_ptr<sl::Mesh> Mesh();
  /// Translucent, soft at the rim, and clear until a shield fades it in.
  static std::shared_ptr<sl::Material> Material();
  /// Gives a rocket template's sphere this look and its fade.
  static void Dress(sl::GameObject& sphere);
};

}  // namespace starlift
