#include "rocket/PowerUpRoutines.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "profile/SoundSwitch.h"
#include "rocket/RocketFly.h"
#include "rocket/RocketHud.h"
#include "rocket/ShieldAnimation.h"

namespace starlift {

sl::Routine PowerUpRoutines::Brake(RocketFly& rocket) {
  SoundSwitch::Play(rocket.resourceSound);
  const float saved = rocket.speed;
  rocket.score += kBrakeScore;  // not doubled by the booster
  rocket.speed *= 0.5f;
  rocket.PlayScoreAddAnim(kBrakeScore);
  co_await sl::WaitSeconds{kBrakeSeconds / rocket.resourceTime};
  rocket.speed = saved;
}

sl::Routine PowerUpRoutines::Freeze(RocketFly& rocket) {
  if (sl::Image* gauge = rocket.fuelProgress.Get()) gauge->color = RocketHud::kFuelFrozen;
  rocket.isFuelFreeze = true;
  co_await sl::WaitSeconds{rocket.freezeTime * rocket.resourceTime};
  // Green until the next physics step gives the gauge the colour the tank calls for.
  if (sl::Image* gauge = rocket.fuelProgress.Get()) gauge->color = RocketHud::kFuelGreen;
  rocket.isFuelFreeze = false;
}

sl::Routine PowerUpRoutines::Shield(RocketFly& rocket) {
  if (sl::GameObject* sphere = rocket.shieldSphere.Get()) sphere->SetActive(true);
  rocket.isShieldActive = true;
  rocket.ShowShield();
  rocket.AddScore();
  co_await sl::WaitSeconds{rocket.shieldTime * rocket.resourceTime};
  // An earlier shield ending here also hides a later one's sphere; the later one hides it
  // again when it ends.
  if (sl::GameObject* sphere = rocket.shieldSphere.Get()) sphere->SetActive(false);
  rocket.isShieldActive = false;
}

void PowerUpRoutines::ShowShield(RocketFly& rocket) {
  if (!rocket.isShieldActive) return;
  sl::GameObject* sphere = rocket.shieldSphere.Get();
  if (sphere == nullptr) return;
  if (sl::Animation* anim = sphere->GetComponent<sl::Animation>()) {
    // The clip stretches with the shield's duration. A rocket without tuning (resource
    // time 0) plays it at its own pace instead of at an infinite speed.
    const float resourceTime = rocket.resourceTime;
    anim->SetSpeed("Shield", resourceTime > 0.0f ? 1.0f / resourceTime : 1.0f);
    anim->Play("Shield");
  }
  // The fade goes with the clip. Called by name like the game's other calls, it runs on the
  // next frame, once the sphere just shown has set itself up and found the rocket.
  if (ShieldAnimation* fade = sphere->GetComponent<ShieldAnimation>())
    sl::Defer(fade, &ShieldAnimation::AnimationPlay);
}

sl::Routine PowerUpRoutines::HyperJump(RocketFly& rocket) {
  SoundSwitch::Play(rocket.jumpSound);
  const float saved = rocket.speed;
  rocket.speed = kJumpSpeed;
  rocket.isHyperJump = true;
  rocket.PlayScoreAddAnim(kJumpScore);  // the "+5" already rises at the jump's speed
  rocket.score += kJumpScore;           // not doubled by the booster
  rocket.SetAllCollidersStatus(false);  // through planets, asteroids and pick-ups untouched

  const float startAngle = rocket.zoom_.BeginJump(rocket.rocket_camera.Get());
  rocket.StartRoutine(rocket.CameraAnglePlusRoutine(startAngle));

  co_await sl::WaitSeconds{rocket.jumpTime};

  rocket.StartRoutine(rocket.CameraAngleMinusRoutine(startAngle));
  rocket.isHyperJump = false;
  rocket.speed = saved;
  rocket.SetAllCollidersStatus(true);
}

sl::Routine PowerUpRoutines::LevelJump(RocketFly& rocket) {
  SoundSwitch::Play(rocket.jumpSound);
  const float saved = rocket.speed;
  rocket.speed = kJumpSpeed;
  rocket.SetAllCollidersStatus(false);
  co_await sl::WaitSeconds{kLevelJumpSeconds};
  rocket.speed = saved + kLevelJumpBonusSpeed;
  rocket.SetAllCollidersStatus(true);
}

sl::Routine PowerUpRoutines::AddFlashlight(RocketFly& rocket, float value) {
  SoundSwitch::Play(rocket.resourceSound);
  rocket.TookPickUp();
  rocket.lightPower += value;  // no upper bound: the flashlight panel spends whatever is there
  co_await sl::NextFrame{};
}

void PowerUpRoutines::SetAllColliders(RocketFly& rocket, bool active) {
  for (sl::Collider* collider : rocket.gameObject().GetComponents<sl::Collider>())
    collider->SetEnabled(active);
}

void PowerUpRoutines::RollDuringJump(RocketFly& rocket) {
  if (!rocket.isHyperJump) return;
  sl::GameObject* model = rocket.childRocket.Get();
  if (model == nullptr) return;
  model->transform().Rotate(rocket.rotation, rocket.speedRotate * sl::Time::deltaTime);
  rocket.soploRotation = model->transform().rotation();  // the flame turns with the model
}

}  // namespace starlift
