#pragma once
// Fills the fields a record lists in Reflect() from one JSON object. Lenient, as a save file
// reader must be: any JSON number fits any numeric field, unknown keys are ignored, and a
// missing key (or one of an unusable type) leaves its field as it was.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"

namespace sl {

class JsonFieldReader : public FieldVisitor {
 public:
  /// `object` must outlive the reader.
  explicit JsonFieldReader(const nlohmann::json& object) : object_(object) {}

  /// A reference takes an object id (or null) naming a live object of a fitting type.
  SL_VISIT_EVERY_KIND

 private:
  /// The value under `name`, or nullptr when absent.
  const nlohmann::json* Find(const char* name) const;
  /// Reads a JSON array of n numbers into out; false (out untouched) otherwise.
  bool Numbers(const nlohmann::json& value, size_t n, float* out) const;

  const nlohmann::json& object_;
};

}  // namespace sl
