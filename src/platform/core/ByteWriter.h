#pragma once
// Builds a compact binary record: variable-length whole numbers (small ones take one byte),
// floats that are whole multiples of a step stored as the small number they are, and
// strings with their length. ByteReader reads the same coding back.
#include <cstdint>
#include <string>
#include <string_view>

namespace sl {

class ByteWriter {
 public:
  void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  /// Seven bits per byte, low bits first; the high bit says another byte follows.
  void Varint(uint64_t value);
  /// Small negative numbers stay short: 0, -1, 1, -2, ... map to 0, 1, 2, 3, ...
  void Signed(int64_t value);
  /// Little-endian, exactly as given.
  void Fixed32(uint32_t value);
  void Fixed64(uint64_t value);
  void Double(double value);
  /// `value` as k / scale when that reads back as exactly the same float (the same sign of
  /// zero included), one or two bytes for small k; otherwise its 32 bits. Reads back bit
  /// for bit whatever it holds (NaN and infinities too).
  void Float(float value, float scale = 1.0f);
  /// `value` as its whole-number distance from `predicted` when both are whole numbers
  /// (pointer positions in pixels), otherwise its 32 bits.
  void FloatNear(float value, float predicted);
  void String(std::string_view text);
  void Bytes(std::string_view raw) { bytes_.append(raw); }

  const std::string& bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }
  size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

/// Zigzag mapping shared by writer and reader.
constexpr uint64_t ZigZag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
constexpr int64_t UnZigZag(uint64_t u) {
  return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
}

}  // namespace sl
