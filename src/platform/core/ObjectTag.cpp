/*
 * Stores a changed tag first, then passes the scene the old value so it can re-index the owner.
 */
#include "platform/core/ObjectTag.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace sl {

ObjectTag& ObjectTag::operator=(std::string value) {
  if (value == value_) return *this;
  std::string old = std::move(value_);
  value_ = std::move(value);
  owner_->scene().Retag(*owner_, old);
  return *this;
}

}  // namespace sl
