/*
 * Works out where a collider's centre and rotation lie in its body's frame, for ColliderChange to
 * compare with the stored transform.
 */
#include "platform/physics/bullet/RecordChanges.h"

#include "platform/physics/bullet/BulletMath.h"

namespace sl {

btTransform RelativeToBody(const ColliderRecord& r) {
  const GameObject& go = r.component->gameObject();
  Vector3 offset = r.component->center * WorldScale(go);
  const GameObject& bodyObject = r.body->component->gameObject();
  // On the body's own object the shared pose cancels out, leaving just the scaled centre.
  if (&go == &bodyObject) return btTransform(btQuaternion::getIdentity(), ToBt(offset));
  Pose body = WorldPose(bodyObject);
  Pose mine = WorldPose(go);
  Quaternion toBody = glm::inverse(body.rotation);
  Vector3 worldCenter = mine.position + mine.rotation * offset;
  return MakeBtTransform(toBody * (worldCenter - body.position), toBody * mine.rotation);
}

}  // namespace sl
