#include "content/RocketPicturePainter.h"

#include "content/RocketPictures.h"
#include "platform/render/Renderer.h"

namespace starlift {

void RocketPicturePainter::Update() {
  // The first frame shows the menu as soon as it can.
  const int64_t pictures = sl::Renderer::screenPictures();
  if (picturesAtStart_ < 0) picturesAtStart_ = pictures;
  if (pictures == picturesAtStart_) return;
  if (!RocketPictures::PaintNext()) enabled = false;
}

}  // namespace starlift
