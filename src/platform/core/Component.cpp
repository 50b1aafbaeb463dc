/*
 * Forwards scene and transform access to the owning object and keeps OnEnable and OnDisable calls
 * paired through enabledNotified_.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace sl {

Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const {
  return enabled && owner_ != nullptr && owner_->activeInHierarchy();
}

void Component::StartRoutine(Routine routine) {
  // A routine that is already done, or has no owner to reach a scene through, is dropped.
  if (routine.Done() || owner_ == nullptr) return;
  owner_->scene().AddRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (owner_ != nullptr) owner_->scene().StopRoutines(*this);
}

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Here only the flag changes; no callback is sent.
  if (owner_ == nullptr || owner_->scene().dormant() || !awoken_) return;
  if (value && owner_->activeInHierarchy() && !enabledNotified_) {
    // Set before the callback, so a SetEnabled(false) inside OnEnable still sends OnDisable.
    enabledNotified_ = true;
    OnEnable();
  } else if (!value && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

}  // namespace sl
