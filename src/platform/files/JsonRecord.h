#pragma once
// Plain records (anything with `void Reflect(sl::FieldVisitor&)`) to and from one-line JSON
// objects, fields in declaration order: {"name":"Base","speed":2.0,"levelSpeed":0}.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/files/JsonFieldReader.h"
#include "platform/files/JsonFieldWriter.h"

namespace sl {

/// A record read from a line, or why the line could not be read.
template <class R>
struct JsonParsed {
  std::optional<R> value;
  std::string error;  // empty on success
  explicit operator bool() const { return value.has_value(); }
};

class JsonRecord {
 public:
  /// One compact line with no line breaks. A float is written with the fewest digits that
  /// read back as the same float (0.85f as 0.85, 2.0f as 2.0); a NaN or infinity, which
  /// JSON cannot hold, is written as 0 with a warning in the log.
  template <class R>
  static std::string ToJson(const R& record) {
    JsonFieldWriter writer;
    // Writing only reads the fields; Reflect() is simply not const.
    const_cast<R&>(record).Reflect(writer);
    return writer.Line();
  }

  /// Reads a line into a default-made record: fields whose key is missing keep their
  /// default, unknown keys are ignored, any number fits any numeric field (whole-number
  /// fields cut fractions and clamp to their range). A line that is not one JSON object
  /// gives an error and no record; nothing is thrown.
  template <class R>
  static JsonParsed<R> FromJson(const std::string& line) {
    JsonParsed<R> parsed;
    nlohmann::json object;
    if (!ParseObject(line, object, parsed.error)) return parsed;
    R record{};
    JsonFieldReader reader(object);
    record.Reflect(reader);
    parsed.value = std::move(record);
    return parsed;
  }

  /// Parses text that must be exactly one JSON object; false with a short reason otherwise.
  static bool ParseObject(const std::string& line, nlohmann::json& object, std::string& error);
};

}  // namespace sl
