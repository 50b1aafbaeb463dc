#pragma once
// Draws the store's rocket pictures into their cards one per frame from the menu's second
// frame on (RocketPictures::PaintNext), then rests.
#include "platform/core/Component.h"

namespace starlift {

class RocketPicturePainter : public sl::Component {
  SL_COMPONENT(RocketPicturePainter)
 public:
  void Update() override;

 private:
  bool firstFrameShown_ = false;
};

}  // namespace starlift
