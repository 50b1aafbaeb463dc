/*
 * Reads and writes a transform as a JSON object with five named fields. Both directions use the
 * same keys and the JsonValues shapes, so an object from Read with finite numbers has the form
 * Write accepts. Write first converts the whole request and then applies it.
 */
#include "platform/automation/TransformFields.h"

#include <optional>

#include "platform/automation/AutomationError.h"
#include "platform/automation/JsonValues.h"
#include "platform/core/Transform.h"

namespace sl {

TransformFields::Json TransformFields::Read(const Transform& transform) {
  Json fields = Json::object();
  fields["position"] = JsonValues::FromVector(transform.position());
  fields["localPosition"] = JsonValues::FromVector(transform.localPosition);
  fields["rotation"] = JsonValues::FromRotation(transform.rotation());
  fields["eulerAngles"] = JsonValues::FromVector(transform.eulerAngles());
  fields["localScale"] = JsonValues::FromVector(transform.localScale);
  return fields;
}

void TransformFields::Write(Transform& transform, const Json& fields) {
  if (!fields.is_object()) throw AutomationError("\"fields\" must be an object");
  // Converted values wait here until the loop has accepted the last key; a throw before that
  // leaves the transform unchanged.
  std::optional<Vector3> position, localPosition, eulerAngles, localScale;
  std::optional<Quaternion> rotation;
  for (auto& [key, value] : fields.items()) {
    if (key == "position")
      position = JsonValues::ToVector3(value, key);
    else if (key == "localPosition")
      localPosition = JsonValues::ToVector3(value, key);
    else if (key == "rotation")
      rotation = JsonValues::ToRotation(value, key);
    else if (key == "eulerAngles")
      eulerAngles = JsonValues::ToVector3(value, key);
    else if (key == "localScale")
      localScale = JsonValues::ToVector3(value, key);
    else
      throw AutomationError("Transform has no field \"" + key + "\"");
  }
  // The order is fixed here, whatever the order of keys in the request. World position is applied
  // after localPosition and eulerAngles after rotation, so the later one wins when both are given.
  if (localPosition) transform.localPosition = *localPosition;
  if (position) transform.SetPosition(*position);
  if (rotation) transform.SetRotation(*rotation);
  if (eulerAngles) transform.SetEulerAngles(*eulerAngles);
  if (localScale) transform.localScale = *localScale;
}

}  // namespace sl
