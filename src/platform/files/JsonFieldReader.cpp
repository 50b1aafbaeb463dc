#include "platform/files/JsonFieldReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace sl {

using nlohmann::json;

namespace {

// Any JSON number, as a double; integers beyond 2^53 lose digits but keep their size,
// which is all the clamping below needs.
bool AsDouble(const json& value, double& out) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return true;
}

// Whole-number fields take any number: fractions are cut toward zero (3.0 and 3.7 give 3)
// and values beyond the field's range are clamped to it, so one odd value never costs the
// rest of the record.
template <class Int>
bool ReadWhole(const json& value, Int& out) {
  using Limits = std::numeric_limits<Int>;
  // The unsigned test has to come first: is_number_integer() is also true for unsigned values, and
  // one above the int64 range would turn negative in the branch below. For a uint8_t field, 300
  // gives 255 here and -5 gives 0 below.
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    out = std::cmp_greater(u, Limits::max()) ? Limits::max() : static_cast<Int>(u);
    return true;
  }
  if (value.is_number_integer()) {
    int64_t i = value.get<int64_t>();
    // The std::cmp functions compare by value across signed and unsigned types; a plain < would
    // turn -5 into a huge number for a uint64_t field.
    out = std::cmp_less(i, Limits::min())      ? Limits::min()
          : std::cmp_greater(i, Limits::max()) ? Limits::max()
                                               : static_cast<Int>(i);
    return true;
  }
  double d = 0;
  if (!AsDouble(value, d)) return false;
  // Cutting comes before the range check, so -0.5 becomes zero and fits an unsigned field.
  d = std::trunc(d);
  // Compare in double: max() of int64 is not a double, 2^63 is, and anything at or past
  // it clamps.
  if (d <= static_cast<double>(Limits::min())) out = Limits::min();
  else if (d >= static_cast<double>(Limits::max())) out = Limits::max();
  else out = static_cast<Int>(d);
  return true;
}

bool ReadFloat(const json& value, float& out) {
  double d = 0;
  if (!AsDouble(value, d)) return false;
  constexpr double kMax = std::numeric_limits<float>::max();
  // Beyond float range would read as infinity, which could not be written back.
  out = d > kMax ? static_cast<float>(kMax) : d < -kMax ? static_cast<float>(-kMax)
                                                         : static_cast<float>(d);
  return true;
}

}  // namespace

const json* JsonFieldReader::Find(const char* name) const {
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

bool JsonFieldReader::Numbers(const json& value, size_t n, float* out) const {
  // n may be at most 4, the size of the local array. The length must match exactly: a Vector3
  // field refuses two or four numbers.
  if (!value.is_array() || value.size() != n) return false;
  float read[4] = {};
  for (size_t i = 0; i < n; ++i)
    if (!ReadFloat(value[i], read[i])) return false;
  // Copied only once all the numbers have been read, so a bad last element leaves out untouched.
  for (size_t i = 0; i < n; ++i) out[i] = read[i];
  return true;
}

void JsonFieldReader::Visit(const char* name, bool& v) {
  const json* value = Find(name);
  if (value == nullptr) return;
  double d = 0;
  if (value->is_boolean()) v = value->get<bool>();
  else if (AsDouble(*value, d)) v = d != 0;
}

void JsonFieldReader::Visit(const char* name, int& v) {
  if (const json* value = Find(name)) ReadWhole(*value, v);
}

void JsonFieldReader::Visit(const char* name, uint8_t& v) {
  if (const json* value = Find(name)) ReadWhole(*value, v);
}

void JsonFieldReader::Visit(const char* name, int64_t& v) {
  if (const json* value = Find(name)) ReadWhole(*value, v);
}

void JsonFieldReader::Visit(const char* name, float& v) {
  if (const json* value = Find(name)) ReadFloat(*value, v);
}

void JsonFieldReader::Visit(const char* name, double& v) {
  if (const json* value = Find(name)) AsDouble(*value, v);
}

void JsonFieldReader::Visit(const char* name, std::string& v) {
  const json* value = Find(name);
  if (value == nullptr) return;
  if (value->is_string()) v = value->get<std::string>();
}

void JsonFieldReader::Visit(const char* name, Vector2& v) {
  if (const json* value = Find(name)) Numbers(*value, 2, &v.x);
}

void JsonFieldReader::Visit(const char* name, Vector3& v) {
  if (const json* value = Find(name)) Numbers(*value, 3, &v.x);
}

void JsonFieldReader::Visit(const char* name, Quaternion& v) {
  const json* value = Find(name);
  if (value == nullptr) return;
  float xyzw[4];
  if (Numbers(*value, 4, xyzw)) v = Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
}

void JsonFieldReader::Visit(const char* name, Color32& v) {
  const json* value = Find(name);
  if (value == nullptr) return;
  uint8_t rgba[4];
  bool ok = value->is_array() && value->size() == 4;
  for (size_t i = 0; ok && i < 4; ++i) ok = ReadWhole((*value)[i], rgba[i]);
  if (ok) v = Color32{rgba[0], rgba[1], rgba[2], rgba[3]};
}

void JsonFieldReader::Visit(const char* name, RefBase& v) {
  const json* value = Find(name);
  if (value == nullptr) return;
  if (value->is_null()) { v.Assign(nullptr); return; }
  uint64_t id = 0;
  Object* target = ReadWhole(*value, id) ? Object::FindById(id) : nullptr;
  if (target != nullptr) v.Assign(target);
}

}  // namespace sl

