/*
 * Plays an effect when the rocket's event fires, then adds game time to its age and poses it until
 * a positive lifetime ends.
 */
#include "content/RocketEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "rocket/RocketFly.h"

namespace starlift {

void RocketEffect::Start() {
  if (RocketFly* fly = GetComponent<RocketFly>())
    Trigger(*fly).Add([self = sl::Ref<RocketEffect>(this)] {
      if (RocketEffect* effect = self.Get()) effect->Play();
    });
}

void RocketEffect::Update() {
  if (age < 0.0f) return;
  age += sl::Time::deltaTime;
  if (Lifetime() > 0.0f && age >= Lifetime()) {
    // Marked idle before End, so a replay started there keeps its new age.
    age = -1.0f;
    End();
    return;
  }
  Pose(age);
}

}  // namespace starlift
