/*
 * Converts engine values to JSON and back for automation requests and replies. On the way out,
 * vector and rotation components go through FromFloat, while colour bytes are written as they are.
 * On the way in, the float readers share Numbers, which checks shape and range before a value is
 * built, and ToColor checks its whole numbers itself. Nothing is kept between calls, and bad input
 * ends in an AutomationError.
 */
#include "platform/automation/JsonValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/automation/AutomationError.h"

namespace sl {

namespace {
// Reads `count` numbers of a JSON array; the message names the field and the shape.
template <size_t N>
std::array<float, N> Numbers(const nlohmann::ordered_json& j, const std::string& field,
                             const char* shape) {
  if (!j.is_array() || j.size() != N) throw AutomationError("\"" + field + "\" must be " + shape);
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    if (!j[i].is_number()) throw AutomationError("\"" + field + "\" must be " + shape);
    const double d = j[i].get<double>();
    // The narrowed value is tested, not the double: 1e39 is finite as a double but becomes
    // infinite as a float.
    if (!std::isfinite(static_cast<float>(d)))
      throw AutomationError("\"" + field + "\" is out of the range of a float");
    out[i] = static_cast<float>(d);
  }
  return out;
}
}  // namespace

JsonValues::Json JsonValues::FromFloat(float value) {
  // JSON has no infinity or NaN, so these become null, which the readers below refuse as not a
  // number.
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" gives the
  // double 0.1.
  return std::strtod(text, nullptr);
}

JsonValues::Json JsonValues::FromVector(const Vector2& v) {
  return Json::array({FromFloat(v.x), FromFloat(v.y)});
}

JsonValues::Json JsonValues::FromVector(const Vector3& v) {
  return Json::array({FromFloat(v.x), FromFloat(v.y), FromFloat(v.z)});
}

JsonValues::Json JsonValues::FromRotation(const Quaternion& q) {
  return Json::array({FromFloat(q.x), FromFloat(q.y), FromFloat(q.z), FromFloat(q.w)});
}

JsonValues::Json JsonValues::FromColor(const Color32& c) {
  return Json::array({c.r, c.g, c.b, c.a});
}

float JsonValues::ToFloat(const Json& j, const std::string& field) {
  // The one-element wrapper lets Numbers do the checks; an input of [5] turns into [[5]] and is
  // refused.
  return Numbers<1>(Json::array({j}), field, "a number")[0];
}

Vector2 JsonValues::ToVector2(const Json& j, const std::string& field) {
  auto n = Numbers<2>(j, field, "[x,y]");
  return {n[0], n[1]};
}

Vector3 JsonValues::ToVector3(const Json& j, const std::string& field) {
  auto n = Numbers<3>(j, field, "[x,y,z]");
  return {n[0], n[1], n[2]};
}

Quaternion JsonValues::ToRotation(const Json& j, const std::string& field) {
  auto n = Numbers<4>(j, field, "[x,y,z,w]");
  const Quaternion q(n[3], n[0], n[1], n[2]);  // glm takes w first
  const float length = glm::length(q);
  // The division below needs a usable length: [0,0,0,2] has length 2 and comes out as [0,0,0,1].
  if (!(length > 1e-6f)) throw AutomationError("\"" + field + "\" is not a rotation (zero length)");
  return q / length;
}

Color32 JsonValues::ToColor(const Json& j, const std::string& field) {
  const char* shape = "[r,g,b,a] of whole numbers 0..255";
  if (!j.is_array() || j.size() != 4) throw AutomationError("\"" + field + "\" must be " + shape);
  uint8_t bytes[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!j[i].is_number()) throw AutomationError("\"" + field + "\" must be " + shape);
    const double d = j[i].get<double>();
    // Tested before the cast, which is undefined for values a byte cannot hold: 255.0 passes, 0.5
    // and 256 do not.
    if (d != std::floor(d) || d < 0 || d > 255)
      throw AutomationError("\"" + field + "\" must be " + shape);
    bytes[i] = static_cast<uint8_t>(d);
  }
  return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace sl
