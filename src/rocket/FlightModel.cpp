#include "rocket/FlightModel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "profile/SoundSwitch.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketFly.h"
#include "rocket/RocketHud.h"

namespace starlift {

void FlightModel::Start(const RocketFly& rocket) {
  flameAlongZ_ = rocket.gameObject().name.find("StarBus") != std::string::npos;
}

void FlightModel::Step(RocketFly& rocket) const {
  BurnFuel(rocket);
  Steer(rocket);
  Climb(rocket);
  CheckLevel(rocket);
}

void FlightModel::BurnFuel(RocketFly& rocket) {
  if (rocket.isFuelFreeze) return;  // the gauge keeps its fill and its (frozen) colour
  RocketHud::ShowFuel(rocket);
  if (rocket.fuel > 0.0f) rocket.fuel -= kFuelBurnPerStep * rocket.fuelConsumptionSpeed;
}

void FlightModel::Steer(RocketFly& rocket) const {
  sl::Joystick* stick = rocket.Joystick.Get();
  if (rocket.isGameOver || stick == nullptr || rocket.lockRocket) return;
  const float h = stick->Horizontal();
  const float v = stick->Vertical();

  // The flame leans against the stick; the StarBus model's flame points along -Z at rest.
  float tiltX = -kFlameTilt * v;
  if (flameAlongZ_) tiltX -= 90.0f;
  rocket.soploRotation = sl::Euler(tiltX, 0.0f, -kFlameTilt * h);

  // At a wall, movement into it is dropped and movement away from it passes. Both axes
  // are put back at once, so a rocket pushed into a corner never stays past a wall.
  sl::Transform& self = rocket.transform();
  const sl::Vector3 p = self.position();
  const float tunnel = static_cast<float>(rocket.gameTunel);
  sl::Vector3 corrected = p;
  float zMove = -v;
  if (v <= 0.0f && p.z >= tunnel) {
    corrected.z = tunnel;
    zMove = 0.0f;
  } else if (v >= 0.0f && p.z <= -tunnel) {
    corrected.z = -tunnel;
    zMove = 0.0f;
  }
  float xMove = h;
  if (h >= 0.0f && p.x >= tunnel) {
    corrected.x = tunnel;
    xMove = 0.0f;
  } else if (h <= 0.0f && p.x <= -tunnel) {
    corrected.x = -tunnel;
    xMove = 0.0f;
  }
  if (corrected != p) self.SetPosition(corrected);
  self.Translate(sl::Vector3(xMove, 0.0f, zMove) *
                 (sl::Time::deltaTime * rocket.control * kSteerSpeed));
}

void FlightModel::Climb(RocketFly& rocket) {
  rocket.fly.y = rocket.speed;
  sl::Transform& self = rocket.transform();
  self.SetPosition(self.position() + rocket.fly);

  if (rocket.fuel <= 0.0f) {
    // A dry rocket slows down and stalls; each step past the stall calls GameOver again,
    // which only the first call acts on.
    if (rocket.speed > kStallSpeed) rocket.speed -= kDrySlowdownPerStep;
    if (rocket.speed <= kStallSpeed) rocket.GameOver();
  }
}

void FlightModel::CheckLevel(RocketFly& rocket) {
  const uint8_t next = LevelRule::Next(rocket.currentLevel, rocket.score);
  if (next == rocket.currentLevel) return;
  rocket.currentLevel = next;
  rocket.ChangeLevelEvent.Invoke(next);
}

sl::Routine FlightModel::Refuel(RocketFly& rocket, float value) {
  SoundSwitch::Play(rocket.resourceSound);
  rocket.TookPickUp();
  if (rocket.fuel <= 0.0f) rocket.StartRoutine(rocket.RegenerateSpeed());
  rocket.fuel += value;
  if (sl::Image* gauge = rocket.fuelProgress.Get()) gauge->fillAmount = rocket.fuel;
  co_await sl::NextFrame{};
}

sl::Routine FlightModel::RegenerateSpeed(RocketFly& rocket) {
  // Counted in frames, not game time: it goes on while the game is paused.
  while (rocket.speed < rocket.startSpeed) {
    rocket.speed += kRegeneratePerFrame;
    co_await sl::NextFrame{};
  }
}

}  // namespace starlift
