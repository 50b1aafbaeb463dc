/*
 * Passes a light's fields to a visitor, with the type travelling as an int.
 */
#include "platform/render/Light.h"

#include <algorithm>

namespace sl {

void Light::Reflect(FieldVisitor& v) {
  int kind = static_cast<int>(type);
  v.Visit("type", kind);
  // Keeps the cast within the enum: a visited 7 becomes 2, Spot.
  type = static_cast<LightType>(std::clamp(kind, 0, 2));
  SL_FIELD(color);
  SL_FIELD(intensity);
  SL_FIELD(range);
  SL_FIELD(spotAngle);
}

}  // namespace sl
