#pragma once
// How engine values look in the automation protocol: vectors [x,y,z], rotations [x,y,z,w],
// colours [r,g,b,a] as bytes. Readers throw AutomationError naming the field.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"

namespace sl {

class JsonValues {
 public:
  using Json = nlohmann::ordered_json;

  /// The shortest decimal that reads back as the same float (0.1f shows as 0.1).
  static Json FromFloat(float value);
  static Json FromVector(const Vector2& v);
  static Json FromVector(const Vector3& v);
  static Json FromRotation(const Quaternion& q);
  static Json FromColor(const Color32& c);

  static float ToFloat(const Json& j, const std::string& field);
  static Vector2 ToVector2(const Json& j, const std::string& field);
  static Vector3 ToVector3(const Json& j, const std::string& field);
  /// Normalised; a zero-length quaternion is refused.
  static Quaternion ToRotation(const Json& j, const std::string& field);
  static Color32 ToColor(const Json& j, const std::string& field);
};

}  // namespace sl
