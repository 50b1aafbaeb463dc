#include <gtest/gtest.h>

#include "platform/ui/ImageGeometry.h"

namespace sl {
namespace {

const UiRect kRect{{100, 200}, {300, 400}};  // 200 x 200

TEST(ImageGeometry, FillsCoverTheShownShareOfTheRect) {
  struct Case { FillMethod method; float amount; float share; };
  const Case cases[] = {
      {FillMethod::None, 0.3f, 1.0f},  // not a filled picture: always whole
      {FillMethod::Horizontal, 0.25f, 0.25f},
      {FillMethod::Vertical, 0.25f, 0.25f},
      {FillMethod::Radial360, 0.125f, 0.125f},  // up to the first corner
      {FillMethod::Radial360, 0.5f, 0.5f},
      {FillMethod::Radial360, 0.875f, 0.875f},
      {FillMethod::Horizontal, 2.5f, 1.0f},  // clamped when drawn
      {FillMethod::Radial360, 1.7f, 1.0f},
      {FillMethod::Vertical, -0.5f, 0.0f},
      {FillMethod::Radial360, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const auto tris = ImageGeometry::Fill(kRect, c.method, c.amount);
    EXPECT_NEAR(ImageGeometry::Area(tris), c.share * 40000.0f, 1.0f)
        << static_cast<int>(c.method) << " at " << c.amount;
    const UiRect bounds{kRect.min - 1e-3f, kRect.max + 1e-3f};
    for (const UiVertex& v : tris) EXPECT_TRUE(bounds.Contains(v.position));
  }
}

TEST(ImageGeometry, FillsGrowFromTheirOrigin) {
  const auto horizontal = ImageGeometry::Fill(kRect, FillMethod::Horizontal, 0.5f);
  const auto vertical = ImageGeometry::Fill(kRect, FillMethod::Vertical, 0.5f);
  const auto radial = ImageGeometry::Fill(kRect, FillMethod::Radial360, 0.25f);
  for (const UiVertex& v : horizontal) {
    EXPECT_LE(v.position.x, 200.0f);  // the left half
    EXPECT_NEAR(v.uv.x, (v.position.x - 100.0f) / 200.0f, 1e-5f);  // the picture is cut, not squeezed
  }
  for (const UiVertex& v : vertical) EXPECT_GE(v.position.y, 300.0f);  // the bottom half
  for (const UiVertex& v : radial) {  // the top-right quarter, clockwise from the top
    EXPECT_GE(v.position.x, 200.0f - 1e-3f);
    EXPECT_LE(v.position.y, 300.0f + 1e-3f);
  }
}

TEST(ImageGeometry, SlicedCornersKeepTheirSize) {
  // A 64 px picture with 16 px borders drawn one unit per pixel into a wide button.
  const UiRect button{{0, 0}, {400, 140}};
  const auto tris = ImageGeometry::Sliced(button, Vector4(16.0f), {64, 64}, 1.0f);
  EXPECT_EQ(tris.size(), 9u * 6u);
  EXPECT_NEAR(ImageGeometry::Area(tris), 400.0f * 140.0f, 1e-2f);
  const UiVertex& topLeftCorner = tris[2];  // third vertex of the first quad: its far corner
  EXPECT_EQ(topLeftCorner.position, Vector2(16, 16));
  EXPECT_EQ(topLeftCorner.uv, Vector2(0.25f, 0.25f));
  // Too small for its borders: the corners shrink and still tile the rect.
  const auto small = ImageGeometry::Sliced({{0, 0}, {20, 20}}, Vector4(16.0f), {64, 64}, 1.0f);
  EXPECT_NEAR(ImageGeometry::Area(small), 400.0f, 1e-3f);
}

}  // namespace
}  // namespace sl
