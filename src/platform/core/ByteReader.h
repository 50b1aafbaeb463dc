#pragma once
// Reads what ByteWriter wrote. Every read checks the bytes that are left: reading past the
// end, an overlong number or a value out of its range marks the reader as failed, and from
// then on every read gives 0 or "" — a damaged record is refused as a whole by whoever
// checks ok(), never half believed and never read outside its bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace sl {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  uint8_t Byte();
  uint64_t Varint();
  /// A varint that must not exceed `limit`.
  uint64_t Varint(uint64_t limit);
  int64_t Signed();
  /// A signed number that must lie within [lo, hi].
  int64_t Signed(int64_t lo, int64_t hi);
  uint32_t Fixed32();
  uint64_t Fixed64();
  double Double();
  float Float(float scale = 1.0f);
  float FloatNear(float predicted);
  /// A string of at most `maxLength` bytes.
  std::string String(size_t maxLength);
  /// The next `count` raw bytes.
  std::string_view Bytes(size_t count);

  /// Marks the record as damaged (a reader of a format calls it for values it cannot use).
  void Fail() { failed_ = true; }
  bool ok() const { return !failed_; }
  bool atEnd() const { return at_ >= bytes_.size(); }
  size_t left() const { return failed_ ? 0 : bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace sl
