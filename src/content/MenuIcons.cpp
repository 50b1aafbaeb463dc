#include "content/MenuIcons.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"

namespace starlift {

namespace {

constexpr float kPi = 3.14159265f;

// Coverage 0..1 of the speaker (a box and a flared cone) at a point of a unit icon.
float Speaker(float x, float y) {
  const float box = (x > 0.2f && x < 0.36f && std::abs(y - 0.5f) < 0.11f) ? 1.0f : 0.0f;
  const float t = (x - 0.34f) / 0.2f;  // 0 at the box, 1 at the cone's mouth
  const float cone = (t >= 0.0f && t <= 1.0f && std::abs(y - 0.5f) < 0.11f + 0.15f * t) ? 1.0f : 0.0f;
  return std::max(box, cone);
}

// The sound waves: two arcs right of the speaker.
float Waves(float x, float y) {
  const float dx = x - 0.5f, dy = y - 0.5f;
  const float r = std::hypot(dx, dy);
  const float angle = std::atan2(dy, dx);
  if (std::abs(angle) > kPi / 4.0f || dx <= 0.0f) return 0.0f;
  for (float arc : {0.17f, 0.29f})
    if (std::abs(r - arc) < 0.03f) return 1.0f;
  return 0.0f;
}

// A cross right of the speaker.
float Cross(float x, float y) {
  const float cx = x - 0.72f, cy = y - 0.5f;
  if (std::abs(cx) > 0.12f || std::abs(cy) > 0.12f) return 0.0f;
  return (std::abs(cx - cy) < 0.04f || std::abs(cx + cy) < 0.04f) ? 1.0f : 0.0f;
}

std::shared_ptr<sl::Sprite> Icon(const char* name, bool on) {
  constexpr int n = MenuIcons::kIconSize;
  return sl::Sprite::Generate(name, n, n, [on](int px, int py) {
    const float x = (px + 0.5f) / n, y = (py + 0.5f) / n;
    const float r = std::hypot(x - 0.5f, y - 0.5f);
    if (r > 0.5f) return sl::Color32{0, 0, 0, 0};
    // A dark disc with a light rim, the symbol in white (or muted red when off).
    sl::Color32 c = r > 0.46f ? sl::Color32{120, 150, 230, 255} : sl::Color32{24, 34, 74, 235};
    const bool symbol = Speaker(x, y) > 0.0f || (on ? Waves(x, y) : Cross(x, y)) > 0.0f;
    if (symbol) c = (on || Speaker(x, y) > 0.0f) ? sl::Color32{255, 255, 255, 255} : sl::Color32{255, 110, 110, 255};
    return c;
  });
}

}  // namespace

std::shared_ptr<sl::Sprite> MenuIcons::SoundOn() { return Icon("SoundOn", true); }
std::shared_ptr<sl::Sprite> MenuIcons::SoundOff() { return Icon("SoundOff", false); }

}  // namespace starlift
