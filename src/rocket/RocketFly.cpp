/*
 * Holds the rocket's state in one component and passes the work on to helpers that read and write
 * its fields. Each physics step refreshes the HUD and then runs the flight model; each frame only
 * turns the model during a hyper jump. Power-ups run as routines beside these steps and meet them
 * in shared fields such as speed, score and isFuelFreeze. Start has to come before the first
 * physics step, because it sets the starting level and the references the steps use.
 */
#include "rocket/RocketFly.h"

#include <stdexcept>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "profile/SoundSwitch.h"
#include "rocket/GameOverSequence.h"
#include "rocket/LevelRule.h"
#include "rocket/PowerUpRoutines.h"

namespace starlift {

namespace {

/// The first active child: the next object after the root in hierarchy order.
sl::GameObject* FirstChild(const sl::GameObject& root) {
  // Looks at direct children only, and passes over inactive and destroyed ones.
  for (auto& child : root.children())
    if (child->activeSelf() && !child->destroyed()) return child.get();
  return nullptr;
}

}  // namespace

RocketFly::RocketFly() = default;

void RocketFly::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(coinSound);
  SL_FIELD(resourceSound);
  SL_FIELD(jumpSound);
  SL_FIELD(loopMusic);
  SL_FIELD(gameOverSound);
  SL_FIELD(currentLevel);
  SL_FIELD(isGameOver);
  SL_FIELD(isFuelFreeze);
  SL_FIELD(textScore);
  SL_FIELD(textSpeed);
  SL_FIELD(textLevel);
  SL_FIELD(textResource);
  SL_FIELD(textGameOver);
  SL_FIELD(textAddScore);
  SL_FIELD(fuelProgress);
  SL_FIELD(fuel);
  SL_FIELD(countOfFuel);
  SL_FIELD(soplo);
  SL_FIELD(soploRotation);
  SL_FIELD(rocket_camera);
  SL_FIELD(score);
  SL_FIELD(gameTunel);
  SL_FIELD(boost);
  SL_FIELD(isHyperJump);
  SL_FIELD(childRocket);
  SL_FIELD(Joystick);
  SL_FIELD(fly);
  SL_FIELD(rbRocket);
  SL_FIELD(speed);
  SL_FIELD(startSpeed);
  SL_FIELD(control);
  SL_FIELD(resourceTime);
  SL_FIELD(fuelConsumptionSpeed);
  SL_FIELD(isShieldActive);
  SL_FIELD(shieldSphere);
  SL_FIELD(lockRocket);
  SL_FIELD(speedRotate);
  SL_FIELD(rotation);
  SL_FIELD(lightPower);
  SL_FIELD(flashlight);
  SL_FIELD(shieldTime);
  SL_FIELD(freezeTime);
  SL_FIELD(jumpTime);
  SL_FIELD(boostTime);
  SL_FIELD(flashlightTime);
  SL_FIELD(modelName);
}

// Plain methods are registered directly. Those that return a routine need a wrapper that hands it
// to StartRoutine.
void RocketFly::RegisterOperations() {
  using sl::Operations;
  Operations::Register<RocketFly>("AddScore", &RocketFly::AddScore);
  Operations::Register<RocketFly>("PlayScoreAddAnim", &RocketFly::PlayScoreAddAnim);
  Operations::Register<RocketFly>("GameOver", &RocketFly::GameOver);
  Operations::Register<RocketFly>("BlackHoleDeath", &RocketFly::BlackHoleDeath);
  // Routines called by a tool run on the rocket itself.
  Operations::RegisterFn(kTypeName, "AddFuel", [](sl::Component& c, const Operations::Json& a) {
    // The arguments must be an array holding exactly one number: [0.5] passes, while [] and
    // ["0.5"] throw before any routine starts.
    if (!a.is_array() || a.size() != 1 || !a[0].is_number())
      throw std::invalid_argument("expects one number");
    auto& self = static_cast<RocketFly&>(c);
    self.StartRoutine(self.AddFuel(a[0].get<float>()));
    return Operations::Json();
  });
  Operations::RegisterFn(kTypeName, "RegenerateSpeed", [](sl::Component& c, const auto&) {
    auto& self = static_cast<RocketFly&>(c);
    self.StartRoutine(self.RegenerateSpeed());
    return Operations::Json();
  });

  Operations::Register<RocketFly>("Break", &RocketFly::Break);
  Operations::Register<RocketFly>("Freeze", &RocketFly::Freeze);
  Operations::Register<RocketFly>("Shield", &RocketFly::Shield);
  Operations::Register<RocketFly>("ShowShield", &RocketFly::ShowShield);
  Operations::Register<RocketFly>("HyperJump", &RocketFly::HyperJump);
  Operations::Register<RocketFly>("SetAllCollidersStatus", &RocketFly::SetAllCollidersStatus);
  Operations::Register<RocketFly>("HyperLevelChange", &RocketFly::HyperLevelChange);
  Operations::Register<RocketFly>("HyperJumpRotation", &RocketFly::HyperJumpRotation);
  using FloatRoutine = sl::Routine (RocketFly::*)(float);
  const std::pair<const char*, FloatRoutine> floatRoutines[] = {
      {"AddFlashlight", &RocketFly::AddFlashlight},
      {"CameraAnglePlusRoutine", &RocketFly::CameraAnglePlusRoutine},
      {"CameraAngleMinusRoutine", &RocketFly::CameraAngleMinusRoutine},
  };
  // The member pointer is copied into the closure because the table is local and gone once this
  // function returns.
  for (const auto& [name, routine] : floatRoutines)
    Operations::RegisterFn(kTypeName, name, [routine = routine](sl::Component& c, const Operations::Json& a) {
      if (!a.is_array() || a.size() != 1 || !a[0].is_number())
        throw std::invalid_argument("expects one number");
      auto& self = static_cast<RocketFly&>(c);
      self.StartRoutine((self.*routine)(a[0].get<float>()));
      return Operations::Json();
    });
}

void RocketFly::Start() {
  isFuelFreeze = false;
  // RegenerateSpeed climbs back to this value, so it is taken before a power-up or a dry tank
  // changes the speed.
  startSpeed = speed;
  flight_.Start(*this);

  // Without a stick the rocket still flies: Steer returns early on a null Joystick, while fuel,
  // climb and level go on.
  if (sl::GameObject* stick = scene().FindWithTag("Joystick"))
    Joystick = stick->GetComponent<sl::Joystick>();
  soplo = FirstChild(gameObject());

  RocketHud::Take(*this);

  if (SoundSwitch::On())
    if (sl::AudioSource* music = loopMusic.Get()) {
      music->loop = true;
      music->Play();
    }

  fly = sl::Vector3(0.0f, speed, 0.0f);
  childRocket = FirstChild(gameObject());
  rbRocket = GetComponent<sl::Rigidbody>();

  // LevelRule::Next turns 255 into 0, so the first physics step sees a change and raises
  // ChangeLevelEvent with level 0.
  currentLevel = LevelRule::kNoLevel;
  boost = 1;
}

void RocketFly::Update() { HyperJumpRotation(); }

void RocketFly::FixedUpdate() {
  // The texts come first, so they show the values from before this step's burn and climb.
  hud_.ShowScoreAndSpeed(*this);
  flight_.Step(*this);
}

// The level follows on the next physics step: at level 1 with score 14, a boost of 2 gives 16,
// which passes the threshold of 15 and leads to level 2.
void RocketFly::AddScore() {
  SoundSwitch::Play(coinSound);
  PlayScoreAddAnim(boost);
  score += boost;
}

void RocketFly::PlayScoreAddAnim(int value) { RocketHud::ShowAddScore(*this, value); }

// Only builds the routine; the caller has to start it, and the object it is started on hosts it.
sl::Routine RocketFly::AddFuel(float value) { return FlightModel::Refuel(*this, value); }

sl::Routine RocketFly::RegenerateSpeed() { return FlightModel::RegenerateSpeed(*this); }

// Safe to repeat: a stalled rocket calls this on every physics step, and isGameOver stops all
// calls after the first.
void RocketFly::GameOver() { GameOverSequence::Begin(*this); }

// This does not end the run itself: 0.1 is still above the stall speed of 0.08, so a fuelled
// rocket keeps creeping up, while lockRocket makes Steer ignore the stick.
void RocketFly::BlackHoleDeath() {
  speed = 0.1f;
  lockRocket = true;
}

void RocketFly::TookPickUp() { PickUpEvent.Invoke(); }

// --- power-ups ---

void RocketFly::Break() { StartRoutine(PowerUpRoutines::Brake(*this)); }

void RocketFly::Freeze() {
  // The rocket stays in the scene for three seconds after game over, so a call can still arrive
  // then.
  if (isGameOver) return;
  StartRoutine(PowerUpRoutines::Freeze(*this));
}

void RocketFly::Shield() {
  if (isGameOver) return;
  StartRoutine(PowerUpRoutines::Shield(*this));
}

// Shield activates the sphere and sets isShieldActive before calling this; without that flag the
// call does nothing.
void RocketFly::ShowShield() { PowerUpRoutines::ShowShield(*this); }

void RocketFly::HyperJump() {
  // Both kinds of jump set the speed to 100, so this also refuses a hyper jump during a level
  // jump. A second jump would otherwise save 100 as the speed to restore.
  if (isGameOver || speed >= PowerUpRoutines::kJumpSpeed) return;
  StartRoutine(PowerUpRoutines::HyperJump(*this));
}

// The angle is ignored because widening always heads for 60 degrees; the parameter gives the
// method the signature the operations table needs.
sl::Routine RocketFly::CameraAnglePlusRoutine(float /*cameraAngle*/) { return zoom_.Widen(*this); }

sl::Routine RocketFly::CameraAngleMinusRoutine(float cameraAngle) {
  return zoom_.Narrow(*this, cameraAngle);
}

void RocketFly::SetAllCollidersStatus(bool active) { PowerUpRoutines::SetAllColliders(*this, active); }

sl::Routine RocketFly::AddFlashlight(float value) { return PowerUpRoutines::AddFlashlight(*this, value); }

// The speed is 100 for one second and then the saved speed plus 2, so 0.5 becomes 2.5. isHyperJump
// is left alone, so this jump does not start the model's roll.
void RocketFly::HyperLevelChange() { StartRoutine(PowerUpRoutines::LevelJump(*this)); }

void RocketFly::HyperJumpRotation() { PowerUpRoutines::RollDuringJump(*this); }

}  // namespace starlift
