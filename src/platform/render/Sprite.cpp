/*
 * Keeps a picture's RGBA bytes in memory and uploads them lazily. Construction ends in SetPixels,
 * which settles size and buffer together, so the readers can index without rechecking the length.
 * texture() builds the GPU copy on request and remembers the context generation in which that
 * failed.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GpuContext.h"

namespace sl {

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<uint8_t> rgba) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->SetPixels(width, height, std::move(rgba));
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Generate(std::string name, int width, int height,
                                         const Generator& generator) {
  // Clamping here means SetPixels gets a matching buffer and has nothing to warn about: 0x5
  // becomes 1x5 with 20 bytes.
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Calling an empty std::function would throw, so a missing generator yields transparent
      // pixels.
      Color32 c = generator ? generator(x, y) : Color32{0, 0, 0, 0};
      uint8_t* p =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  return FromPixels(std::move(name), width, height, std::move(rgba));
}

void Sprite::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (w != width || h != height || rgba.size() != expected) {
    Log::Warning("Sprite '" + name + "': " + std::to_string(rgba.size()) + " bytes do not make a " +
                 std::to_string(width) + "x" + std::to_string(height) +
                 " RGBA picture; using a transparent one");
    rgba.assign(expected, 0);
  }
  width_ = w;
  height_ = h;
  pixels_ = std::move(rgba);
  // Destroys the old texture, so pointers obtained earlier from texture() dangle after this call.
  texture_.reset();
  // New pixels deserve a fresh upload attempt, even in a context where the previous ones failed.
  failedGeneration_ = 0;
}

Color32 Sprite::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Texture* Sprite::texture() {
  // A live texture is returned as it is; later edits to textureOptions show only once it is
  // re-made.
  if (texture_ && texture_->valid()) return texture_.get();
  texture_.reset();
  // Failing once (a picture larger than the GPU takes) is logged once, not every frame.
  if (!GpuContext::available() || failedGeneration_ == GpuContext::generation()) return nullptr;
  texture_ = Texture::Create(width_, height_, pixels_.data(), textureOptions);
  if (!texture_) failedGeneration_ = GpuContext::generation();
  return texture_.get();
}

}  // namespace sl
