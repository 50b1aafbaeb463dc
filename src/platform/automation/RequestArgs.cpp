/*
 * Reads typed arguments out of one JSON request. The typed readers go through Value, which rejects
 * a missing key, then check the kind and convert; the Optional ones ask Has first and give nullopt
 * for an absent key. Object and ComponentOf build on these to turn an id and a type name into live
 * engine objects. The request is held by reference and must outlive the reader.
 */
#include "platform/automation/RequestArgs.h"

#include <cmath>

#include "platform/automation/AutomationError.h"
#include "platform/core/GameObject.h"

namespace sl {

namespace {
std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }
}  // namespace

bool RequestArgs::Has(const char* key) const {
  // A key set to null counts as absent. The contains test comes first because at() throws the
  // library's own exception for an unknown key.
  return request_.contains(key) && !request_.at(key).is_null();
}

const RequestArgs::Json& RequestArgs::Value(const char* key) const {
  if (!Has(key)) throw AutomationError("missing " + Quoted(key));
  return request_.at(key);
}

int64_t RequestArgs::Int(const char* key, int64_t lo, int64_t hi) const {
  const Json& v = Value(key);
  const std::string expected =
      Quoted(key) + " must be a whole number in " + std::to_string(lo) + ".." + std::to_string(hi);
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Range and wholeness are tested before the cast: with 0..2, 2.0 gives 2, while 2.5 and 3.0
    // are refused.
    if (d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
      throw AutomationError(expected);
    return static_cast<int64_t>(d);
  }
  // This must come before the is_number_integer test, which is also true for unsigned values;
  // reading 2^63 as int64_t there would turn it negative.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // A negative hi is ruled out first, since cast to uint64_t it would become a huge limit.
    if (hi < 0 || u > static_cast<uint64_t>(hi) || static_cast<int64_t>(u) < lo)
      throw AutomationError(expected);
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < lo || i > hi) throw AutomationError(expected);
    return i;
  }
  throw AutomationError(expected);
}

std::optional<int64_t> RequestArgs::OptionalInt(const char* key, int64_t lo, int64_t hi) const {
  // Absence alone gives nullopt; a value that is present but wrong still throws.
  if (!Has(key)) return std::nullopt;
  return Int(key, lo, hi);
}

uint64_t RequestArgs::UnsignedInt(const char* key) const {
  const Json& v = Value(key);
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  // The parser stores non-negative integers as unsigned, but JSON built in code from an int is
  // signed and lands here. Unlike Int, 3.0 is refused.
  if (v.is_number_integer() && v.get<int64_t>() >= 0)
    return static_cast<uint64_t>(v.get<int64_t>());
  throw AutomationError(Quoted(key) + " must be a whole number >= 0");
}

double RequestArgs::Number(const char* key) const {
  const Json& v = Value(key);
  if (!v.is_number()) throw AutomationError(Quoted(key) + " must be a number");
  return v.get<double>();
}

std::optional<double> RequestArgs::OptionalNumber(const char* key) const {
  if (!Has(key)) return std::nullopt;
  return Number(key);
}

bool RequestArgs::Bool(const char* key) const {
  const Json& v = Value(key);
  if (!v.is_boolean()) throw AutomationError(Quoted(key) + " must be true or false");
  return v.get<bool>();
}

std::string RequestArgs::String(const char* key) const {
  const Json& v = Value(key);
  if (!v.is_string()) throw AutomationError(Quoted(key) + " must be a string");
  return v.get<std::string>();
}

std::optional<std::string> RequestArgs::OptionalString(const char* key) const {
  if (!Has(key)) return std::nullopt;
  return String(key);
}

GameObject& RequestArgs::Object(const char* key) const {
  const uint64_t id = UnsignedInt(key);
  // The cast also gives null when the id belongs to something other than a GameObject.
  auto* object = dynamic_cast<GameObject*>(sl::Object::FindById(id));
  if (object == nullptr || object->destroyed())
    throw AutomationError("no object with id " + std::to_string(id));
  return *object;
}

Component& RequestArgs::ComponentOf(GameObject& object, const char* key) const {
  const std::string type = String(key);
  for (auto& c : object.components())
    if (type == c->TypeName()) return *c;
  throw AutomationError("object " + std::to_string(object.id()) + " (" + object.name +
                        ") has no component " + type);
}

}  // namespace sl
