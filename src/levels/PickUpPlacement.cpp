#include "levels/PickUpPlacement.h"

namespace starlift {

sl::Vector3 PickUpPlacement::Spot(float width, float tunnel, float rocketY,
                                  const Height& height) {
  // A template wider than the corridor still gets a spread symmetric about its axis.
  const float x = sl::Random::Range(width - tunnel, tunnel - width);
  const float above =
      height.whole ? static_cast<float>(sl::Random::Range(static_cast<int>(height.low),
                                                          static_cast<int>(height.high)))
                   : sl::Random::Range(height.low, height.high);
  const float z = sl::Random::Range(width - tunnel, tunnel - width);
  return {x, rocketY + above, z};
}

}  // namespace starlift
