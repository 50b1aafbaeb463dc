/*
 * Decodes a byte record front to back with one cursor and one failure flag that is never cleared.
 * Byte and Bytes alone check the end of the input and move the cursor; the other reads are built
 * on them, so a caller can read many fields and test ok() once.
 */
#include "platform/core/ByteReader.h"

#include <bit>
#include <cmath>

#include "platform/core/ByteWriter.h"

namespace sl {

namespace {
constexpr double kExactRange = 16777216.0;  // 2^24, as in ByteWriter
}  // namespace

uint8_t ByteReader::Byte() {
  if (failed_ || at_ >= bytes_.size()) {
    failed_ = true;
    return 0;
  }
  return static_cast<uint8_t>(bytes_[at_++]);
}

// Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
uint64_t ByteReader::Varint() {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t b = Byte();
    // A failed Byte returns 0, which would otherwise pass for a last byte and yield a partial
    // number.
    if (failed_) return 0;
    // The tenth byte may carry only the top bit of a 64-bit number.
    if (shift == 63 && b > 1) break;
    value |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return value;
  }
  failed_ = true;
  return 0;
}

uint64_t ByteReader::Varint(uint64_t limit) {
  const uint64_t v = Varint();
  if (v > limit) failed_ = true;
  return failed_ ? 0 : v;
}

int64_t ByteReader::Signed() { return failed_ ? 0 : UnZigZag(Varint()); }

// The 0 returned on failure may itself lie outside [lo, hi], so only ok() tells the two apart.
int64_t ByteReader::Signed(int64_t lo, int64_t hi) {
  const int64_t v = Signed();
  if (v < lo || v > hi) failed_ = true;
  return failed_ ? 0 : v;
}

uint32_t ByteReader::Fixed32() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
  return failed_ ? 0 : v;
}

uint64_t ByteReader::Fixed64() {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(Byte()) << (8 * i);
  return failed_ ? 0 : v;
}

double ByteReader::Double() { return std::bit_cast<double>(Fixed64()); }

// The low bit picks the form: 1 for raw float bits, 0 for a zigzag multiple of 1 / scale. With
// scale 100, 200 becomes 100, then 50, then 0.5. The scale must be the one used for writing.
float ByteReader::Float(float scale) {
  const uint64_t u = Varint();
  if (failed_) return 0.0f;
  if (u & 1u) {
    if ((u >> 1) > 0xFFFFFFFFu) {
      failed_ = true;
      return 0.0f;
    }
    return std::bit_cast<float>(static_cast<uint32_t>(u >> 1));
  }
  return static_cast<float>(UnZigZag(u >> 1)) / scale;
}

float ByteReader::FloatNear(float predicted) {
  const uint64_t u = Varint();
  if (failed_) return 0.0f;
  if (u & 1u) {
    if ((u >> 1) > 0xFFFFFFFFu) {
      failed_ = true;
      return 0.0f;
    }
    return std::bit_cast<float>(static_cast<uint32_t>(u >> 1));
  }
  // The writer takes this path only from a whole, moderate prediction by a moderate step.
  const int64_t step = UnZigZag(u >> 1);
  // The negated comparison also refuses a NaN prediction, and it keeps the integer cast below in
  // range. Two values under 2^24 in size differ by less than 2^25, hence the step limit.
  if (!(std::fabs(predicted) < kExactRange) || predicted != std::trunc(predicted) ||
      step > 2 * static_cast<int64_t>(kExactRange) || step < -2 * static_cast<int64_t>(kExactRange)) {
    failed_ = true;
    return 0.0f;
  }
  return static_cast<float>(static_cast<int64_t>(predicted) + step);
}

std::string ByteReader::String(size_t maxLength) {
  const uint64_t n = Varint(maxLength);
  const std::string_view raw = Bytes(static_cast<size_t>(n));
  return failed_ ? std::string() : std::string(raw);
}

std::string_view ByteReader::Bytes(size_t count) {
  // Compared with what is left, because at_ + count could wrap around for a huge count.
  if (failed_ || count > bytes_.size() - at_) {
    failed_ = true;
    return {};
  }
  // The view points into the reader's input and is valid only as long as that buffer.
  const std::string_view out = bytes_.substr(at_, count);
  at_ += count;
  return out;
}

}  // namespace sl
