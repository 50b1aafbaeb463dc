#pragma once
// The triangles that draw an Image: the shown part of a fill, or a nine-slice picture
// whose corners keep their size. Pure geometry, so it is tested without a GPU.
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/UiGeometry.h"

namespace sl {

struct UiVertex {
  Vector2 position{0.0f};
  Vector2 uv{0.0f};  // (0, 0) the picture's top-left, (1, 1) its bottom-right
};

class ImageGeometry {
 public:
  /// Triangles (three vertices each) covering the shown part of `rect`; `amount` is
  /// clamped to 0..1. Horizontal fills from the left, Vertical from the bottom, Radial360
  /// clockwise from the top around the centre.
  static std::vector<UiVertex> Fill(const UiRect& rect, FillMethod method, float amount);
  /// Nine-slice: `border` is (left, bottom, right, top) in picture pixels, `pictureSize`
  /// the picture's pixels and `unitsPerPixel` how large a picture pixel is drawn. Corners
  /// shrink evenly when the rect is too small for them.
  static std::vector<UiVertex> Sliced(const UiRect& rect, Vector4 border, Vector2 pictureSize,
                                      float unitsPerPixel);
  /// Total area of a triangle list.
  static float Area(const std::vector<UiVertex>& triangles);
};

}  // namespace sl
