#pragma once
// Draws the store's rocket pictures into their cards one per frame (RocketPictures::PaintNext),
// from the frame after the menu's first picture on the screen, then rests. (The first frames
// of a scene may run without being shown: a picture then would only delay the first one.)
#include <cstdint>

#include "platform/core/Component.h"

namespace starlift {

class RocketPicturePainter : public sl::Component {
  SL_COMPONENT(RocketPicturePainter)
 public:
  void Update() override;

 private:
  int64_t picturesAtStart_ = -1;  // the screen's pictures when the menu began
};

}  // namespace starlift
