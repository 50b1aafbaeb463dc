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

  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int& v) override;
  void Visit(const char* name, uint8_t& v) override;
  void Visit(const char* name, int64_t& v) override;
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, double& v) override;
  void Visit(const char* name, std::string& v) override;
  void Visit(const char* name, Vector2& v) override;
  void Visit(const char* name, Vector3& v) override;
  void Visit(const char* name, Quaternion& v) override;
  void Visit(const char* name, Color32& v) override;
  /// Takes an object id (or null) naming a live object of a fitting type.
  void Visit(const char* name, RefBase& v) override;

 private:
  /// The value under `name`, or nullptr when absent.
  const nlohmann::json* Find(const char* name) const;
  /// Reads a JSON array of n numbers into out; false (out untouched) otherwise.
  bool Numbers(const nlohmann::json& value, size_t n, float* out) const;

  const nlohmann::json& object_;
};

}  // namespace sl
