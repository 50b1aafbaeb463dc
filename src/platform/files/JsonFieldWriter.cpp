/*
 * Turns a record's fields into one JSON object. Reflect() passes each field to the Visit overload
 * for its type, which stores it in object_ under the field's name, and Line() gives the finished
 * text. Floats and doubles, alone or inside a vector, go through Number() first, because JSON has
 * no NaN or infinity. A name visited twice keeps its first place and takes the later value.
 */
#include "platform/files/JsonFieldWriter.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/files/FloatText.h"

namespace sl {

using nlohmann::ordered_json;

void JsonFieldWriter::Visit(const char* name, bool& v) { object_[name] = v; }
void JsonFieldWriter::Visit(const char* name, int& v) { object_[name] = v; }
void JsonFieldWriter::Visit(const char* name, uint8_t& v) { object_[name] = v; }
void JsonFieldWriter::Visit(const char* name, int64_t& v) { object_[name] = v; }
void JsonFieldWriter::Visit(const char* name, float& v) { object_[name] = Number(name, v); }
void JsonFieldWriter::Visit(const char* name, double& v) { object_[name] = Number(name, v); }
void JsonFieldWriter::Visit(const char* name, std::string& v) { object_[name] = v; }

void JsonFieldWriter::Visit(const char* name, Vector2& v) {
  object_[name] = ordered_json::array({Number(name, v.x), Number(name, v.y)});
}

void JsonFieldWriter::Visit(const char* name, Vector3& v) {
  // Each component is checked alone: a NaN in y zeroes only y, and the warning names the field,
  // not the component.
  object_[name] = ordered_json::array({Number(name, v.x), Number(name, v.y), Number(name, v.z)});
}

void JsonFieldWriter::Visit(const char* name, Quaternion& v) {
  object_[name] = ordered_json::array(
      {Number(name, v.x), Number(name, v.y), Number(name, v.z), Number(name, v.w)});
}

void JsonFieldWriter::Visit(const char* name, Color32& v) {
  object_[name] = ordered_json::array({v.r, v.g, v.b, v.a});
}

void JsonFieldWriter::Visit(const char* name, RefBase& v) {
  sl::Object* target = v.GetObject();
  // Both arms are wrapped because ?: needs one common type.
  object_[name] = target != nullptr ? ordered_json(target->id()) : ordered_json(nullptr);
}

std::string JsonFieldWriter::Line() const {
  // Strings that are not valid UTF-8 (a broken name) are written with U+FFFD rather than
  // failing the whole record.
  return object_.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

ordered_json JsonFieldWriter::Number(const char* name, float v) {
  if (!std::isfinite(v)) {
    Log::Warning(std::string("JSON: field \"") + name + "\" is not a finite number; written as 0");
    return 0.0;
  }
  // Storing v itself would widen it to double, and 0.85f would be written as 0.8500000238418579.
  return FloatText::Carrier(v);
}

ordered_json JsonFieldWriter::Number(const char* name, double v) {
  if (!std::isfinite(v)) {
    Log::Warning(std::string("JSON: field \"") + name + "\" is not a finite number; written as 0");
    return 0.0;
  }
  return v;
}

}  // namespace sl
