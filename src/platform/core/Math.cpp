/*
 * Converts between Euler angles in degrees and quaternions, with EulerAngles reading the angles
 * back out of the rotation matrix that Euler's order produces.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace sl {

Quaternion Euler(float xDeg, float yDeg, float zDeg) {
  const Quaternion qx = glm::angleAxis(glm::radians(xDeg), Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(glm::radians(yDeg), Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(glm::radians(zDeg), Vector3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 becomes 270; values within 1e-4 of 360 then snap to 0.
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sinX = -m[2][1];
  float x, y, z;
  if (std::fabs(sinX) < 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // At x = ±90 degrees, y and z turn about the same axis, so z is fixed at 0 and y carries both:
    // Euler(90, 50, 20) reads back as (90, 30, 0).
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace sl
