#pragma once
// A light on its object: directional lights shine along the object's forward (+Z) axis,
// point lights from its position, spot lights from its position along its forward axis
// within `spotAngle`. Intensity 0 (or less) gives no light at all.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sl {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
  SL_COMPONENT(Light)
 public:
  Light() = default;
  explicit Light(LightType lightType) : type(lightType) {}

  void Reflect(FieldVisitor& v) override;

  LightType type = LightType::Directional;
  Color32 color{255, 244, 230, 255};
  float intensity = 1.0f;
  /// Distance at which point and spot lights have faded out, in world units.
  float range = 10.0f;
  /// Full opening of a spot light's cone, degrees.
  float spotAngle = 30.0f;
};

}  // namespace sl
