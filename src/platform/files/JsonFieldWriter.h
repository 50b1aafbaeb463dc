#pragma once
// Writes the fields a record lists in Reflect() into one JSON object, in that order.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"

namespace sl {

class JsonFieldWriter : public FieldVisitor {
 public:
  /// A reference is written as its target's object id, or null when it is gone.
  SL_VISIT_EVERY_KIND

  const nlohmann::ordered_json& Object() const { return object_; }
  /// The object as one compact line (no spaces, no line breaks).
  std::string Line() const;

 private:
  /// A float as a JSON number whose text reads back as the same float; not finite -> 0.
  nlohmann::ordered_json Number(const char* name, float v);
  nlohmann::ordered_json Number(const char* name, double v);

  nlohmann::ordered_json object_ = nlohmann::ordered_json::object();
};

}  // namespace sl
