#include "content/RocketBank.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Joystick.h"
#include "rocket/RocketFly.h"

namespace starlift {

void RocketBank::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(model);
  SL_FIELD(flame);
  SL_FIELD(trail);
  SL_FIELD(lean);
  SL_FIELD(trailLength);
}

void RocketBank::Start() {
  flight = GetComponent<RocketFly>();
  if (sl::GameObject* pad = scene().FindWithTag("Joystick")) stick = pad->GetComponent<sl::Joystick>();
}

sl::Quaternion RocketBank::Turn(sl::Vector2 lean) {
  // The nose goes where the stick sends the rocket: right toward +X, up toward -Z.
  return sl::Euler(-kMaxTilt * lean.x, 0.0f, -kMaxTilt * lean.y);
}

void RocketBank::Update() {
  const RocketFly* fly = flight.Get();
  const sl::Joystick* pad = stick.Get();
  sl::Vector2 wanted(0.0f);
  if (pad != nullptr && fly != nullptr && !fly->isGameOver)
    wanted = sl::Vector2(std::clamp(pad->Vertical(), -1.0f, 1.0f), std::clamp(pad->Horizontal(), -1.0f, 1.0f));
  // Game time: a paused run holds its lean.
  const float follow = 1.0f - std::exp(-kEase * sl::Time::deltaTime);
  lean += (wanted - lean) * follow;
  if (glm::length(lean) < 1e-4f && wanted == sl::Vector2(0.0f)) lean = sl::Vector2(0.0f);

  if (sl::GameObject* body = model.Get()) {
    const sl::Quaternion turn = lean == sl::Vector2(0.0f) ? sl::kIdentity : Turn(lean);
    if (turn != applied) {
      // The flame keeps the rotation the flight model gave it, whatever the model does.
      sl::GameObject* exhaust = flame.Get();
      const sl::Quaternion flameTurn = exhaust ? exhaust->transform().rotation() : sl::kIdentity;
      // The model's own turns (the saucer's spin, a hyper jump's roll) are about its own
      // axes, on the right; the lean is about the world's, on the left.
      const sl::Quaternion parent = transform().rotation();
      sl::Transform& t = body->transform();
      const sl::Quaternion own = glm::inverse(parent) * glm::inverse(applied) * parent * t.localRotation;
      t.localRotation = turn == sl::kIdentity ? own : glm::normalize(glm::inverse(parent) * turn * parent * own);
      applied = turn;
      if (exhaust) exhaust->transform().SetRotation(flameTurn);
    }
  }

  if (sl::GameObject* streak = trail.Get()) {
    const float wantedLength = fly ? std::clamp(fly->speed * kTrailPerSpeed, 0.0f, kTrailMax) : 0.0f;
    trailLength += (wantedLength - trailLength) * follow;
    sl::Transform& t = streak->transform();
    t.localScale = sl::Vector3(1.0f, std::max(trailLength, 0.01f), 1.0f);
  }
}

}  // namespace starlift
