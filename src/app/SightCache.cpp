/*
 * Keeps each hazard's first collider and body by object id, so that SolidParts searches the
 * components only for a new or stale entry. EndFrame must follow a frame's lookups: it prunes and
 * moves the frame number on.
 */
#include "app/SightCache.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sl::app {

SightCache::Parts SightCache::SolidParts(GameObject& hazard) {
  auto [at, made] = parts_.try_emplace(hazard.id());
  Kept& kept = at->second;
  if (kept.frame != frame_) {
    kept.frame = frame_;
    ++seenThisFrame_;
  }
  Parts parts{kept.solid.Get(), kept.body.Get()};
  // hasSolid and hasBody tell a part that went away from one that was never there, so a hazard
  // without a body is not searched again every frame.
  const bool stale = made || kept.components != hazard.components().size() ||
                     (kept.hasSolid && parts.solid == nullptr) || (kept.hasBody && parts.body == nullptr);
  if (stale) {
    parts = {hazard.GetComponent<Collider>(), hazard.GetComponent<Rigidbody>()};
    kept.object = &hazard;
    kept.solid = parts.solid;
    kept.body = parts.body;
    kept.components = hazard.components().size();
    kept.hasSolid = parts.solid != nullptr;
    kept.hasBody = parts.body != nullptr;
  }
  return parts;
}

// With 10 hazards seen this frame, pruning waits until the list holds more than 84 entries.
void SightCache::EndFrame() {
  // A pass over the list only once it holds many more objects than a frame sees.
  if (parts_.size() > 2 * seenThisFrame_ + 64)
    std::erase_if(parts_, [this](const auto& entry) {
      return entry.second.frame != frame_ || !entry.second.object;
    });
  ++frame_;
  seenThisFrame_ = 0;
}

}  // namespace sl::app
