#include "platform/render/Noise.h"

#include <cmath>

namespace sl {

uint32_t Noise::Hash(uint32_t value, uint32_t seed) {
  uint32_t h = value * 0x9E3779B1u + seed * 0x85EBCA77u + 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float Noise::Random01(uint32_t index, uint32_t seed) {
  return static_cast<float>(Hash(index, seed) >> 8) / 16777216.0f;
}

namespace {

float Lattice(int x, int y, int z, uint32_t seed) {
  uint32_t h = Noise::Hash(static_cast<uint32_t>(x), seed);
  h = Noise::Hash(static_cast<uint32_t>(y) ^ h, seed);
  h = Noise::Hash(static_cast<uint32_t>(z) ^ h, seed);
  return static_cast<float>(h >> 8) / 16777215.0f;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float Noise::Value(const Vector3& p, uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const float tx = Smooth(p.x - fx), ty = Smooth(p.y - fy), tz = Smooth(p.z - fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(Lattice(x, y, z, seed), Lattice(x + 1, y, z, seed), tx);
  const float x10 = lerp(Lattice(x, y + 1, z, seed), Lattice(x + 1, y + 1, z, seed), tx);
  const float x01 = lerp(Lattice(x, y, z + 1, seed), Lattice(x + 1, y, z + 1, seed), tx);
  const float x11 = lerp(Lattice(x, y + 1, z + 1, seed), Lattice(x + 1, y + 1, z + 1, seed), tx);
  return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

float Noise::Fractal(const Vector3& p, uint32_t seed, int octaves) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += Value(p * scale, seed + static_cast<uint32_t>(i) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    scale *= 2.0f;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace sl
