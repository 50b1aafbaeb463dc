// Draws the game's launcher icon: a rocket climbing out of a night-blue disc, a warm
// flame beneath it, a few stars. Shapes are signed distances, sampled 4 x 4 per pixel
// for smooth edges.
//   starlift_icon OUT.png SIZE
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Screenshot.h"

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Over(Rgba top, Rgba below) {
  const float a = top.a + below.a * (1.0f - top.a);
  if (a <= 0.0f) return {0, 0, 0, 0};
  auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1.0f - top.a)) / a; };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// Inside where negative: an ellipse approximated well enough at icon size.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// Negative inside the triangle (the supersampling smooths its edges).
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
  auto side = [&](float px, float py, float qx, float qy) {
    return (qx - px) * (y - py) - (qy - py) * (x - px);
  };
  const float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
  return negative && positive ? 1.0f : -1.0f;
}

// The colour of one point, in units where the icon spans 0..1 (y down).
Rgba Sample(float x, float y) {
  Rgba out{0, 0, 0, 0};
  if (Circle(x, y, 0.5f, 0.5f, 0.47f) < 0) {
    const float t = y;  // night blue, lighter towards the bottom
    out = {0.05f + 0.10f * t, 0.07f + 0.12f * t, 0.22f + 0.25f * t, 1.0f};
    static const float stars[][3] = {{0.22f, 0.25f, 0.012f}, {0.76f, 0.20f, 0.015f},
                                     {0.82f, 0.55f, 0.010f}, {0.18f, 0.62f, 0.011f},
                                     {0.35f, 0.12f, 0.008f}, {0.68f, 0.78f, 0.009f}};
    for (const auto& s : stars)
      if (Circle(x, y, s[0], s[1], s[2]) < 0) out = {1.0f, 0.97f, 0.85f, 1.0f};
    // Flame: a yellow core inside an orange tongue.
    if (Ellipse(x, y, 0.5f, 0.78f, 0.075f, 0.15f) < 0) out = Over({1.0f, 0.45f, 0.1f, 0.95f}, out);
    if (Ellipse(x, y, 0.5f, 0.74f, 0.04f, 0.09f) < 0) out = Over({1.0f, 0.9f, 0.35f, 1.0f}, out);
    // Fins, then the body, then the window.
    if (Triangle(x, y, 0.42f, 0.50f, 0.30f, 0.70f, 0.44f, 0.64f) < 0 ||
        Triangle(x, y, 0.58f, 0.50f, 0.70f, 0.70f, 0.56f, 0.64f) < 0)
      out = {0.85f, 0.15f, 0.18f, 1.0f};
    if (Ellipse(x, y, 0.5f, 0.42f, 0.09f, 0.26f) < 0 && y < 0.66f) {
      const float shade = 0.80f + 0.20f * std::clamp((0.5f - x) / 0.09f, -1.0f, 1.0f);
      out = {0.93f * shade, 0.94f * shade, 0.97f * shade, 1.0f};
    }
    if (Ellipse(x, y, 0.5f, 0.42f, 0.09f, 0.26f) < 0 && y < 0.24f)
      out = {0.85f, 0.15f, 0.18f, 1.0f};  // red nose cone
    if (Circle(x, y, 0.5f, 0.38f, 0.045f) < 0) out = {0.25f, 0.55f, 0.85f, 1.0f};
    if (Circle(x, y, 0.488f, 0.368f, 0.014f) < 0) out = {0.8f, 0.92f, 1.0f, 1.0f};
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUT.png SIZE\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "%s: SIZE must be 16..1024\n", argv[0]);
    return 2;
  }
  constexpr int kSub = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const Rgba c = Sample((px + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      const float n = kSub * kSub;
      auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      out[0] = byte(a > 0 ? r / a : 0);
      out[1] = byte(a > 0 ? g / a : 0);
      out[2] = byte(a > 0 ? b / a : 0);
      out[3] = byte(a / n);
    }
  }
  return sl::Screenshot::WritePixels(argv[1], size, size, rgba) ? 0 : 1;
}
