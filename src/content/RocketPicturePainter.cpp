#include "content/RocketPicturePainter.h"

#include "content/RocketPictures.h"

namespace starlift {

void RocketPicturePainter::Update() {
  // The first frame shows the menu as soon as it can.
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    return;
  }
  if (!RocketPictures::PaintNext()) enabled = false;
}

}  // namespace starlift
