/*
 * Hashes the run's current values in a fixed order down to 16 bits, which RunRecorder stores while
 * recording and compares while replaying.
 */
#include "replay/StateDigest.h"

#include <bit>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "rocket/RocketFly.h"

namespace starlift {

namespace {
// FNV-1a over the bytes of each value, folded to 16 bits.
class Hash {
 public:
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001b3ull;
  }
  uint16_t Folded() const {
    // XORs the four 16-bit quarters together so the high bits count too; the cast keeps the low
    // 16.
    return static_cast<uint16_t>(h_ ^ (h_ >> 16) ^ (h_ >> 32) ^ (h_ >> 48));
  }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};
}  // namespace

uint16_t StateDigest::Of(const RocketFly* rocket) {
  Hash h;
  // Changing which values are added, their types or their order makes digests already recorded
  // stop matching.
  h.Add(sl::Random::draws());
  h.Add(std::bit_cast<uint32_t>(sl::Time::timeScale));
  // With no rocket, the digest rests on the two values above alone.
  if (rocket != nullptr) {
    const sl::Vector3 p = rocket->transform().position();
    h.Add(std::bit_cast<uint32_t>(p.x));
    h.Add(std::bit_cast<uint32_t>(p.y));
    h.Add(std::bit_cast<uint32_t>(p.z));
    h.Add(rocket->score);
    h.Add(std::bit_cast<uint32_t>(rocket->fuel));
    h.Add(std::bit_cast<uint32_t>(rocket->speed));
    h.Add(rocket->currentLevel);
    h.Add(rocket->isGameOver);
  }
  return h.Folded();
}

}  // namespace starlift
