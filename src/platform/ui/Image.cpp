/*
 * Visits an image's fields and bounds its fill values.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"

namespace sl {

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  SL_ASSET(sprite);
  SL_FIELD(fillAmount);
  int method = static_cast<int>(fillMethod);
  v.Visit("fillMethod", method);
  // An out-of-range number becomes the nearest method: 7 gives Radial360.
  fillMethod = static_cast<FillMethod>(std::clamp(method, 0, static_cast<int>(FillMethod::Radial360)));
  SL_FIELD(cornerRadius);
  SL_FIELD(coversWindow);
}

float Image::shownFill() const {
  // Tested first because std::clamp would pass not-a-number through.
  if (std::isnan(fillAmount)) return 0.0f;
  return std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace sl
