#include "platform/core/Random.h"

#include <chrono>
#include <random>

namespace sl {

namespace {
// Our own arithmetic over a fixed generator, so a seed gives the same run everywhere.
std::mt19937_64& Generator() {
  static std::mt19937_64 gen(0x5eed);
  return gen;
}
uint64_t drawCount = 0;

uint64_t Draw() {
  ++drawCount;
  return Generator()();
}
}  // namespace

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(Draw() % span));
}

float Random::Value() {
  // 24 random bits mapped onto [0, 1] with both ends reachable.
  const uint64_t bits = Draw() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float a, float b) {
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  const float v = lo + (hi - lo) * Value();
  return v > hi ? hi : v;
}

void Random::Seed(uint64_t seed) {
  Generator().seed(seed);
  drawCount = 0;
}

void Random::SeedRandomly() {
  std::random_device device;
  const uint64_t clock = static_cast<uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  Seed(clock ^ (static_cast<uint64_t>(device()) << 32) ^ device());
}

uint64_t Random::NextSeed() { return Draw(); }

uint64_t Random::draws() { return drawCount; }

}  // namespace sl
