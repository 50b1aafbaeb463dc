/*
 * Turns a rect into a flat triangle list, three vertices each with no sharing, for partial fills
 * and nine-slice pictures. Positions and texture coordinates are cut by the same fraction, so a
 * partial fill crops the picture rather than squeezing it. Radial fills are worked out on a unit
 * square and then mapped to the rect.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {
void Quad(std::vector<UiVertex>& out, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) {
  const UiVertex a{p0, uv0}, b{{p1.x, p0.y}, {uv1.x, uv0.y}}, c{p1, uv1}, d{{p0.x, p1.y}, {uv0.x, uv1.y}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

// A point of the unit square [-1, 1]^2 (y down) as a vertex of the rect.
UiVertex OnRect(const UiRect& rect, Vector2 n) {
  return {rect.center() + n * rect.size() * 0.5f, (n + 1.0f) * 0.5f};
}

// Where a ray from the centre at `turns` (clockwise from up) leaves the unit square.
Vector2 SquareEdge(float turns) {
  const float a = turns * 2.0f * 3.14159265358979f;
  const Vector2 d(std::sin(a), -std::cos(a));
  // Dividing by the larger component stretches the direction to the square's edge: 0.125 turns
  // gives (0.707, -0.707), which becomes the top-right corner (1, -1).
  return d / std::max(std::abs(d.x), std::abs(d.y));
}
}  // namespace

std::vector<UiVertex> ImageGeometry::Fill(const UiRect& rect, FillMethod method, float amount) {
  std::vector<UiVertex> out;
  const float f = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  if (method == FillMethod::None) {
    Quad(out, rect.min, rect.max, {0, 0}, {1, 1});  // unfilled pictures ignore the amount
    return out;
  }
  if (f <= 0.0f) return out;
  switch (method) {
    case FillMethod::Horizontal:
      Quad(out, rect.min, {rect.min.x + rect.size().x * f, rect.max.y}, {0, 0}, {f, 1});
      break;
    case FillMethod::Vertical:
      // y runs down, so the top edge moves: f = 0.25 keeps the lowest quarter, with v from 0.75 to
      // 1.
      Quad(out, {rect.min.x, rect.max.y - rect.size().y * f}, rect.max, {0, 1 - f}, {1, 1});
      break;
    case FillMethod::Radial360: {
      // The square's corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn.
      std::vector<Vector2> edge{SquareEdge(0.0f)};
      // Corners already passed must be fan points, or the triangles would cut across them. f =
      // 0.25 gives top centre, top-right corner and right middle: two triangles. The strict test
      // avoids an empty triangle when f lands on a corner.
      for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
        if (corner < f) edge.push_back(SquareEdge(corner));
      edge.push_back(SquareEdge(f));
      const UiVertex centre = OnRect(rect, Vector2(0.0f));
      for (size_t i = 0; i + 1 < edge.size(); ++i)
        out.insert(out.end(), {centre, OnRect(rect, edge[i]), OnRect(rect, edge[i + 1])});
      break;
    }
    case FillMethod::None:
      break;
  }
  return out;
}

std::vector<UiVertex> ImageGeometry::Sliced(const UiRect& rect, Vector4 border, Vector2 pictureSize,
                                            float unitsPerPixel) {
  std::vector<UiVertex> out;
  if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return out;
  // Border widths drawn (left, top, right, bottom), shrunk to fit the rect.
  const float left = border.x * unitsPerPixel, bottom = border.y * unitsPerPixel;
  const float right = border.z * unitsPerPixel, top = border.w * unitsPerPixel;
  const Vector2 size = rect.size();
  // Borders of 40 and 20 in a rect 30 wide get sx = 0.5, so they are drawn 20 and 10 wide and meet
  // with no middle column.
  const float sx = left + right > size.x && left + right > 0.0f ? size.x / (left + right) : 1.0f;
  const float sy = top + bottom > size.y && top + bottom > 0.0f ? size.y / (top + bottom) : 1.0f;
  const float xs[4] = {rect.min.x, rect.min.x + left * sx, rect.max.x - right * sx, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + top * sy, rect.max.y - bottom * sy, rect.max.y};
  const float us[4] = {0.0f, border.x / pictureSize.x, 1.0f - border.z / pictureSize.x, 1.0f};
  // v starts at the picture's top, so the top border (w) comes first and the bottom one (y) is
  // taken from 1.
  const float vs[4] = {0.0f, border.w / pictureSize.y, 1.0f - border.y / pictureSize.y, 1.0f};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
        Quad(out, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
  return out;
}

float ImageGeometry::Area(const std::vector<UiVertex>& t) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector2 a = t[i + 1].position - t[i].position, b = t[i + 2].position - t[i].position;
    // Half the cross product; abs makes the winding order irrelevant.
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

}  // namespace sl
