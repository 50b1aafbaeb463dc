/*
 * Appends values to one growing byte string. No field names or types are written, so the order of
 * calls is the format: a reader must repeat the same calls with the same scales and predictions.
 */
#include "platform/core/ByteWriter.h"

#include <bit>
#include <cmath>

namespace sl {

namespace {
// Whole numbers this far from 0 still convert to float and back exactly.
constexpr double kExactRange = 16777216.0;  // 2^24

// Plain == would take -0.0 for 0.0 and never match a NaN.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace

// 300 is written as AC 02; 0 still takes one byte.
void ByteWriter::Varint(uint64_t value) {
  while (value >= 0x80) {
    Byte(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  Byte(static_cast<uint8_t>(value));
}

void ByteWriter::Signed(int64_t value) { Varint(ZigZag(value)); }

void ByteWriter::Fixed32(uint32_t value) {
  for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::Fixed64(uint64_t value) {
  for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::Double(double value) { Fixed64(std::bit_cast<uint64_t>(value)); }

void ByteWriter::Float(float value, float scale) {
  const double scaled = static_cast<double>(value) * scale;
  // llround has no usable result for NaN, infinity or huge values, so the range is tested first.
  if (std::isfinite(scaled) && std::fabs(scaled) < kExactRange) {
    const int64_t k = std::llround(scaled);
    // Repeats the reader's own division, so the short form is used only when it is exact. With
    // scale 100, 0.25 gives k = 25 and is stored as 100.
    if (SameBits(static_cast<float>(k) / scale, value)) {
      Varint(ZigZag(k) << 1);
      return;
    }
  }
  Varint((static_cast<uint64_t>(std::bit_cast<uint32_t>(value)) << 1) | 1u);
}

void ByteWriter::FloatNear(float value, float predicted) {
  // Negative zero is excluded because an integer distance would lose its sign.
  const bool whole = std::isfinite(value) && std::fabs(value) < kExactRange &&
                     value == std::trunc(value) && !(value == 0.0f && std::signbit(value));
  const bool wholePrediction = std::isfinite(predicted) && std::fabs(predicted) < kExactRange &&
                               predicted == std::trunc(predicted);
  if (whole && wholePrediction) {
    Varint(ZigZag(static_cast<int64_t>(value) - static_cast<int64_t>(predicted)) << 1);
    return;
  }
  Varint((static_cast<uint64_t>(std::bit_cast<uint32_t>(value)) << 1) | 1u);
}

void ByteWriter::String(std::string_view text) {
  // The length counts bytes, not characters.
  Varint(text.size());
  bytes_.append(text);
}

}  // namespace sl
