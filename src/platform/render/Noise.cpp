/*
 * Repeatable noise built on integer hashing: a result depends on the arguments alone, so equal
 * seeds give equal values. Value blends hashed numbers from the corners of a unit cell, and
 * Fractal layers Value at doubling frequencies.
 */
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

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Divides by 2^24 - 1, so 24 set bits give exactly 1; Random01 divides by 2^24 and stays below 1.
float Unit(uint32_t h) { return static_cast<float>(h >> 8) / 16777215.0f; }

}  // namespace

// The value at a lattice corner is Hash(z ^ Hash(y ^ Hash(x))): the eight corners of a
// cell share the hashes of their x and of their (x, y), 14 hashes instead of 24.
float Noise::Value(const Vector3& p, uint32_t seed) {
  // Rounding down, not towards zero, keeps cells in step below 0: -0.25 lies in cell -1 at
  // fraction 0.75.
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const float tx = Smooth(p.x - fx), ty = Smooth(p.y - fy), tz = Smooth(p.z - fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const uint32_t hx[2] = {Hash(static_cast<uint32_t>(x), seed), Hash(static_cast<uint32_t>(x + 1), seed)};
  uint32_t hxy[2][2];
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) hxy[a][b] = Hash(static_cast<uint32_t>(y + b) ^ hx[a], seed);
  auto corner = [&](int a, int b, int c) {
    return Unit(Hash(static_cast<uint32_t>(z + c) ^ hxy[a][b], seed));
  };
  const float x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), tx);
  const float x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), tx);
  const float x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), tx);
  const float x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), tx);
  return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

float Noise::Fractal(const Vector3& p, uint32_t seed, int octaves) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed, so the layers do not repeat one another's corner values.
    sum += Value(p * scale, seed + static_cast<uint32_t>(i) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    scale *= 2.0f;
  }
  // Dividing by the summed weights (1.875 for four octaves) keeps the range of Value; no octaves
  // give 0.
  return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace sl
