#include "world/PassingZone.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "world/Planet.h"

namespace starlift {

void PassingZone::Follow(float tunnelHalfWidth, float planetDiameter) {
  transform().SetRotation(sl::kIdentity);
  sl::BoxCollider* box = slab.Get();
  if (box == nullptr) slab = box = GetComponent<sl::BoxCollider>();
  if (box == nullptr) return;
  // The planet may sit at one wall and the rocket pass at the other: twice the tunnel.
  const float width = 4.0f * tunnelHalfWidth + 2.0f * kLead;
  const sl::Vector3 world{width, planetDiameter + 2.0f * kLead, width};
  const sl::Vector3 scale = transform().lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return;
  const sl::Vector3 local = world / scale;
  // Only a real change reaches the physics world (a new shape costs more than a compare).
  if (box->size != local) box->size = local;
  box->center = sl::Vector3(0.0f);
}

void PassingZone::OnTriggerEnter(sl::Collider& other) {
  if (sl::GameObject* planet = gameObject().parent())
    if (auto* owner = planet->GetComponent<Planet>()) owner->OnTriggerEnter(other);
}

}  // namespace starlift
