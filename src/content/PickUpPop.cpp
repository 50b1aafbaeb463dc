/*
 * Draws a widening, fading ring at the rocket in answer to PickUpEvent. Play builds the ring on
 * first use and rewinds age, Pose sets size and opacity for a given time, and End hides the ring
 * for reuse.
 */
#include "content/PickUpPop.h"

#include <algorithm>

#include "platform/core/Operations.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "rocket/RocketFly.h"

namespace starlift {

void PickUpPop::Reflect(sl::FieldVisitor& v) {
  SL_ASSET(ringMesh);
  SL_ASSET(ringMaterial);
  SL_FIELD(age);
}

void PickUpPop::RegisterOperations() { sl::Operations::Register<PickUpPop>("Play", &PickUpPop::Play); }

sl::Event<>& PickUpPop::Trigger(RocketFly& fly) const { return fly.PickUpEvent; }

void PickUpPop::Play() {
  if (!ring) {
    sl::GameObject& made = gameObject().CreateChild("PickUpPop");
    // Pose fades this copy, so ringMaterial keeps the full alpha that the fade is computed from.
    ownRing = ringMaterial ? ringMaterial->Clone() : nullptr;
    made.AddComponent<sl::MeshRenderer>(ringMesh, ownRing).fadesNearCamera = false;
    ring = sl::Ref<sl::GameObject>(made);
  }
  ring->SetActive(true);
  age = 0.0f;
  Pose(0.0f);
}

void PickUpPop::End() {
  if (sl::GameObject* made = ring.Get()) made->SetActive(false);
}

void PickUpPop::Pose(float t) {
  const float u = std::clamp(t / kSeconds, 0.0f, 1.0f);
  // Fast at first, then slowing: at 0.175 s u is 0.5 and grown 0.75, giving size 3.15 at half
  // alpha.
  const float grown = 1.0f - (1.0f - u) * (1.0f - u);
  if (sl::GameObject* made = ring.Get())
    made->transform().localScale = sl::Vector3(kStartSize + (kEndSize - kStartSize) * grown);
  if (ownRing) {
    const sl::Color32 c = ringMaterial->color;
    ownRing->color = {c.r, c.g, c.b, static_cast<uint8_t>(static_cast<float>(c.a) * (1.0f - u))};
  }
}

}  // namespace starlift
