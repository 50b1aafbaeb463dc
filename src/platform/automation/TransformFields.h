#pragma once
// The pseudo-component "Transform" of get / set: position (world), localPosition, rotation
// (world, [x,y,z,w]), eulerAngles (world, degrees) and localScale.
#include <nlohmann/json.hpp>

namespace sl {

class Transform;

class TransformFields {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr const char* kName = "Transform";

  static Json Read(const Transform& transform);
  /// All or nothing, like FieldWriter; throws AutomationError for an unknown field or a bad
  /// value. Given both, position wins over localPosition and eulerAngles over rotation.
  static void Write(Transform& transform, const Json& fields);
};

}  // namespace sl
