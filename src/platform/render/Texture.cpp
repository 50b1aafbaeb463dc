/*
 * Creates, updates and binds 2D textures, tying each to the context generation it was made in.
 * Every later GL call on a texture name goes through valid(), because the name means nothing once
 * that context is gone. Create and Update bind on whichever unit is active and leave it unbound,
 * so Bind for drawing comes after them.
 */
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/GpuContext.h"

namespace sl {

std::unique_ptr<Texture> Texture::Create(int width, int height, const uint8_t* rgba,
                                         TextureOptions options) {
  if (!GpuContext::available()) {
    Log::Error("Texture: no GL context");
    return nullptr;
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    Log::Error("Texture: unusable size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. Under a leftover alignment of 8, a 3-pixel row of 12 bytes would be
  // read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
  // A mipmap filter on a texture without mip levels makes it incomplete, so plain filters are used
  // then.
  const GLint min = options.mipmaps
                        ? (options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                        : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // With null pixels there is nothing to reduce yet; Update builds the levels.
  if (options.mipmaps && rgba != nullptr) glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  return std::unique_ptr<Texture>(
      new Texture(id, width, height, GpuContext::generation(), options.mipmaps));
}

Texture::Texture(unsigned texture, int width, int height, uint64_t generation, bool mipmaps)
    : texture_(texture),
      width_(width),
      height_(height),
      generation_(generation),
      mipmaps_(mipmaps) {}

Texture::~Texture() {
  // In a newer context the same number may name someone else's texture, so a stale one is not
  // deleted.
  if (texture_ != 0 && valid()) glDeleteTextures(1, &texture_);
}

bool Texture::valid() const { return generation_ != 0 && generation_ == GpuContext::generation(); }

void Texture::Update(int x, int y, int w, int h, const uint8_t* rgba) {
  if (!valid() || rgba == nullptr) return;
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) {
    Log::Warning("Texture: update region outside the texture, ignored");
    return;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Only level 0 was written; the smaller levels would still show the old region.
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::Bind(int unit) const {
  // An out-of-range unit such as 16 falls back to unit 0.
  if (unit < 0 || unit > 15) unit = 0;
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, valid() ? texture_ : 0);
}

}  // namespace sl
