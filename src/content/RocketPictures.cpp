#include "content/RocketPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "frontend/Store.h"
#include "platform/core/GameObject.h"
#include "platform/core/Parallel.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace starlift {

namespace {

using Pixels = std::vector<uint8_t>;

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Distance from a point to the edge of a rounded rectangle (negative inside).
float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
  const float qx = std::abs(x) - halfW + radius, qy = std::abs(y) - halfH + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void Put(Pixels& p, int x, int y, Rgb c, float alpha) {
  const size_t i = (static_cast<size_t>(y) * RocketPictures::kWidth + x) * 4;
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  p[i] = byte(c.r);
  p[i + 1] = byte(c.g);
  p[i + 2] = byte(c.b);
  p[i + 3] = byte(alpha);
}

Rgb Get(const Pixels& p, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * RocketPictures::kWidth + x) * 4;
  return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f};
}

// The hangar card: a deep-space gradient with stars and a soft glow where the model
// stands, rounded corners and a thin rim. Made once; each picture starts from a copy.
const Pixels& Card() {
  static const Pixels card = [] {
    const int w = RocketPictures::kWidth, h = RocketPictures::kHeight;
    Pixels p(static_cast<size_t>(w) * h * 4);
    const Rgb top{0.13f, 0.17f, 0.38f}, bottom{0.03f, 0.04f, 0.12f}, glow{0.35f, 0.42f, 0.85f};
    const float radius = w * 0.08f;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float cx = x + 0.5f - w * 0.5f, cy = y + 0.5f - h * 0.5f;
        const float edge = RoundedBox(cx, cy, w * 0.5f, h * 0.5f, radius);
        Rgb c = Mix(top, bottom, static_cast<float>(y) / h);
        const float gx = cx / (w * 0.45f), gy = (cy + h * 0.05f) / (h * 0.4f);
        c = Mix(c, glow, 0.35f * std::exp(-(gx * gx + gy * gy) * 1.5f));
        const uint32_t star = Hash(static_cast<uint32_t>(y * w + x) * 2654435761U);
        if (star % 997 == 0) c = Mix(c, {1.0f, 1.0f, 1.0f}, 0.4f + (star % 7) * 0.08f);
        if (edge > -3.0f) c = Mix(c, {0.45f, 0.55f, 0.95f}, 0.8f);  // the rim
        Put(p, x, y, c, std::clamp(0.5f - edge, 0.0f, 1.0f));
      }
    return p;
  }();
  return card;
}

// A model's colours for the stand-in picture: spread round the colour wheel by row.
Rgb ModelColor(const std::string& name) {
  size_t row = 0;
  for (size_t i = 0; i < Store::kRowCount; ++i)
    if (name == Store::kRowNames[i]) row = i;
  const float hue = std::fmod(row * 0.1f + 0.02f, 1.0f) * 6.0f;
  const float f = hue - std::floor(hue);
  const Rgb wheel[6] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
  return Mix(wheel[static_cast<int>(hue) % 6], {1.0f, 1.0f, 1.0f}, 0.35f);
}

// Premultiplied "over": the renderer leaves added flame light in the colour channels.
void Composite(Pixels& card, const Pixels& model) {
  for (size_t i = 0; i + 3 < card.size() && i + 3 < model.size(); i += 4) {
    const float a = model[i + 3] / 255.0f;
    for (int k = 0; k < 3; ++k) {
      const float v = model[i + k] + card[i + k] * (1.0f - a);
      card[i + k] = static_cast<uint8_t>(std::min(v, 255.0f));
    }
  }
}

}  // namespace

namespace {
// Cards registered without their model yet, in row order; PaintNext draws them.
std::deque<std::pair<std::string, std::shared_ptr<sl::Sprite>>>& Waiting() {
  static std::deque<std::pair<std::string, std::shared_ptr<sl::Sprite>>> waiting;
  return waiting;
}
}  // namespace

void RocketPictures::EnsureRegistered() {
  if (sl::Resources::AssetsIn(kFolder).size() >= Store::kRowCount) return;
  if (!sl::GpuContext::available()) {
    Register();
    return;
  }
  // Ten renders would hold up the menu's first frame (seconds on a software renderer): the
  // cards go up first, their models follow one per frame (RocketPicturePainter). The empty
  // cards too wait until after the menu's first picture, or until the store asks for them.
  std::vector<std::string> paths;
  for (const char* name : Store::kRowNames) paths.push_back(std::string(kFolder) + "/" + name);
  sl::Resources::RegisterLater(std::move(paths), [] {
    Waiting().clear();
    for (const char* name : Store::kRowNames) {
      auto card = sl::Sprite::FromPixels(name, kWidth, kHeight, Card());
      sl::Resources::RegisterAsset(std::string(kFolder) + "/" + name, card);
      Waiting().emplace_back(name, std::move(card));
    }
  });
}

bool RocketPictures::PaintNext() {
  sl::Resources::AssetsIn(kFolder);  // the empty cards, if they still wait
  if (Waiting().empty()) return false;
  auto [name, card] = std::move(Waiting().front());
  Waiting().pop_front();
  const std::shared_ptr<sl::Sprite> made = Make(name);
  card->SetPixels(made->width(), made->height(), made->pixels());
  return !Waiting().empty();
}

void RocketPictures::Register() {
  // In the carousel's order: picture i belongs to row i of the store. Without GL every
  // picture is drawn by hand, all at once on every core; with GL they are rendered here.
  const auto& names = Store::kRowNames;
  std::vector<std::shared_ptr<sl::Sprite>> pictures(names.size());
  if (!sl::GpuContext::available())
    sl::ParallelFor(pictures.size(), [&](size_t i) { pictures[i] = Fallback(names[i]); });
  for (size_t i = 0; i < pictures.size(); ++i)
    sl::Resources::RegisterAsset(std::string(kFolder) + "/" + names[i],
                                 pictures[i] ? pictures[i] : Make(names[i]));
}

std::shared_ptr<sl::Sprite> RocketPictures::Make(const std::string& modelName) {
  const sl::GameObject* rocket = sl::Resources::Load("Prefabs/" + modelName);
  if (rocket == nullptr || !sl::GpuContext::available()) return Fallback(modelName);
  const Pixels model = RenderModel(*rocket);
  if (model.empty()) return Fallback(modelName);
  Pixels card = Card();
  Composite(card, model);
  return sl::Sprite::FromPixels(modelName, kWidth, kHeight, std::move(card));
}

std::shared_ptr<sl::Sprite> RocketPictures::Fallback(const std::string& modelName) {
  Pixels p = Card();
  const Rgb body = ModelColor(modelName);
  const Rgb dark = Mix(body, {0.05f, 0.05f, 0.1f}, 0.55f);
  const Rgb flame{1.0f, 0.62f, 0.18f};
  const float w = kWidth, h = kHeight;
  const float midX = w * 0.5f, bodyTop = h * 0.2f, bodyBottom = h * 0.66f, bodyHalf = w * 0.1f;
  for (int y = static_cast<int>(h * 0.12f); y < static_cast<int>(h * 0.86f); ++y)
    for (int x = static_cast<int>(w * 0.2f); x < static_cast<int>(w * 0.8f); ++x) {
      const float px = x + 0.5f - midX, py = y + 0.5f;
      Rgb c = Get(p, x, y);
      bool painted = false;
      // Exhaust flame: a teardrop below the body.
      const float fy = (py - bodyBottom) / (h * 0.16f);
      if (fy > 0.0f && fy < 1.0f && std::abs(px) < bodyHalf * 0.7f * (1.0f - fy)) {
        c = Mix(flame, {1.0f, 0.95f, 0.7f}, std::max(0.0f, 1.0f - std::abs(px) / (bodyHalf * 0.5f)) * (1 - fy));
        painted = true;
      }
      // Fins: two triangles flaring out at the base.
      const float finT = (py - (bodyBottom - h * 0.14f)) / (h * 0.14f);
      if (finT > 0.0f && finT < 1.0f && std::abs(px) > bodyHalf * 0.8f &&
          std::abs(px) < bodyHalf + w * 0.11f * finT) {
        c = dark;
        painted = true;
      }
      // Body with a pointed nose.
      const float noseT = (py - bodyTop) / (h * 0.14f);
      const float half = noseT < 1.0f ? bodyHalf * std::sqrt(std::max(noseT, 0.0f)) : bodyHalf;
      if (py > bodyTop && py < bodyBottom && std::abs(px) < half) {
        const float shade = 0.65f + 0.35f * std::cos(px / bodyHalf * 1.4f);
        c = {body.r * shade, body.g * shade, body.b * shade};
        painted = true;
      }
      // Window.
      const float wy = py - h * 0.36f;
      if (std::hypot(px, wy) < bodyHalf * 0.45f) {
        c = std::hypot(px, wy) < bodyHalf * 0.33f ? Rgb{0.55f, 0.85f, 1.0f} : dark;
        painted = true;
      }
      if (painted) Put(p, x, y, c, 1.0f);
    }
  return sl::Sprite::FromPixels(modelName, kWidth, kHeight, std::move(p));
}

std::vector<uint8_t> RocketPictures::RenderModel(const sl::GameObject& rocketTemplate) {
  // A dormant studio: nothing in it ever runs, it is only drawn once.
  sl::Scene studio("RocketStudio", -1, true);
  sl::GameObject& rocket = studio.Instantiate(rocketTemplate, sl::Vector3(0.0f), sl::Euler(-8.0f, 35.0f, 0.0f));

  bool any = false;
  sl::Bounds box;
  for (sl::MeshRenderer* renderer : rocket.GetComponentsInChildren<sl::MeshRenderer>()) {
    if (!renderer->enabled || !renderer->mesh) continue;
    const sl::Bounds local = renderer->mesh->bounds();
    const sl::Matrix4 world = renderer->transform().localToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      const sl::Vector3 offset((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                               (corner & 4) ? 1.0f : -1.0f);
      const sl::Vector3 point(world * sl::Vector4(local.center + offset * local.extents(), 1.0f));
      if (!any) box = sl::Bounds{point, sl::Vector3(0.0f)};
      else box.Encapsulate(point);
      any = true;
    }
  }
  if (!any) return {};

  constexpr float kFieldOfView = 30.0f;
  const float aspect = static_cast<float>(kWidth) / kHeight;
  const float tanHalf = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
  const float radiusY = box.extents().y, radiusX = std::max(box.extents().x, box.extents().z);
  // Fit the model to about three quarters of the card, a little above its centre.
  const float distance =
      std::max(radiusY / (tanHalf * 0.72f), radiusX / (tanHalf * aspect * 0.72f)) + box.extents().z;
  sl::GameObject& cameraObject = studio.CreateObject("StudioCamera");
  cameraObject.transform().localPosition = box.center + sl::Vector3(0.0f, -radiusY * 0.06f, -distance);
  auto& camera = cameraObject.AddComponent<sl::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = std::max(distance * 0.05f, 0.01f);
  camera.farClipPlane = distance * 4.0f;
  camera.backgroundColor = sl::Color32{0, 0, 0, 0};

  sl::GameObject& key = studio.CreateObject("KeyLight");
  key.transform().localRotation = sl::Euler(35.0f, -30.0f, 0.0f);
  auto& light = key.AddComponent<sl::Light>(sl::LightType::Directional);
  light.intensity = 1.25f;
  sl::RenderSettings::Of(studio).ambientColor = sl::Color32{90, 96, 120, 255};

  return sl::Renderer::RenderToImage(studio, cameraObject, kWidth, kHeight);
}

}  // namespace starlift
