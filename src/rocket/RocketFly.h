#pragma once
// The player's rocket: the state of one run (fuel, speed, score, level, power-up flags) and
// the operations the rest of the game calls. Hazards and pick-ups call AddScore / GameOver /
// BlackHoleDeath by name (sl::Defer).
//
// This class is the front: its fields and operations are what the other subsystems read,
// write and call. The work sits behind it, each in a small class of its own that reads and
// writes these fields: the flight on each physics step and refuelling (FlightModel), the
// level thresholds (LevelRule), the HUD texts, gauge and sounds (RocketHud), the power-ups
// (PowerUpRoutines) with the jump's camera zoom (CameraZoom), and the end of the run with
// its save (GameOverSequence). A caller that needs one of those alone includes only it.
//
// Fields follow the order the automation protocol lists them in. Public fields may be set
// on the template or by other objects of the run; private ones are set here at set-up.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "rocket/CameraZoom.h"
#include "rocket/FlightModel.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketHud.h"

namespace sl {
class AudioSource;
class Camera;
class GameObject;
class Image;
class Joystick;
class Rigidbody;
class Text;
}  // namespace sl

namespace starlift {

class RocketFly : public sl::Component {
  SL_COMPONENT(RocketFly)
 public:
  RocketFly();
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  void Start() override;
  void FixedUpdate() override;
  /// The barrel roll of a hyper jump (HyperJumpRotation), every frame.
  void Update() override;

  /// A planet passed (or a shield raised): `boost` points, with the coin sound.
  void AddScore();
  /// Shows "+value" on the add-score label, its clip's speed following the climb speed.
  void PlayScoreAddAnim(int value);
  /// Timed routine hosted by the fuel pick-up: all of its effect happens when it starts,
  /// so the host may remove itself right away. A dry rocket starts regaining its speed.
  sl::Routine AddFuel(float value);
  /// Frame routine: raises `speed` by 0.02 per frame until it is back at `startSpeed`.
  sl::Routine RegenerateSpeed();
  /// Ends the run; only the first call of a run has an effect.
  void GameOver();
  /// Caught by a black hole: the rocket crawls and can no longer steer.
  void BlackHoleDeath();
  /// A pick-up has handed the rocket fuel, a battery or a power-up: raises PickUpEvent.
  void TookPickUp();

  // --- power-ups: each effect with a duration is a routine on the rocket that saves what
  // it changes when it starts and writes that back when it ends (the last writer wins) ---
  /// A brake object touched: half speed for 4 / resourceTime seconds and two points. Also
  /// after game over.
  void Break();
  /// The tank stops burning for freezeTime x resourceTime seconds. Not after game over.
  void Freeze();
  /// Shows the shield sphere and lets the rocket through asteroids for shieldTime x
  /// resourceTime seconds; scores like a planet. Not after game over.
  void Shield();
  /// Plays the shield sphere's clip "Shield" (stretched to the shield's time) and starts
  /// its fade; nothing unless a shield is up.
  void ShowShield();
  /// Five points and a climb of 100 a step with the colliders off for jumpTime seconds,
  /// the view widened meanwhile. Not after game over, nor during a jump.
  void HyperJump();
  /// Widens the main camera to 60 degrees, 0.5 a frame; the argument is not used.
  sl::Routine CameraAnglePlusRoutine(float cameraAngle);
  /// Narrows the main camera back to `cameraAngle`, 1 degree a frame.
  sl::Routine CameraAngleMinusRoutine(float cameraAngle);
  /// Switches the colliders on the rocket's root object; those of its parts stay as they are.
  void SetAllCollidersStatus(bool active);
  /// Timed routine hosted by the battery: all of its effect happens when it starts.
  sl::Routine AddFlashlight(float value);
  /// A one-second jump that leaves the rocket 2 faster. Nothing in the game fires it.
  void HyperLevelChange();
  /// During a hyper jump, rolls the model about its own axis `rotation` by `speedRotate`
  /// degrees a second, the flame with it.
  void HyperJumpRotation();

  // --- fields ---
  /// Raised with the new level (0 to 5) when the rocket reaches it.
  sl::Event<uint8_t> ChangeLevelEvent;
  /// For what the player sees and hears only: raised when fuel, a battery or a power-up is
  /// taken, and when a crash ends the run (a planet, an asteroid, a black hole's core; not
  /// a tank that ran dry).
  sl::Event<> PickUpEvent;
  sl::Event<> CrashEvent;

 private:
  sl::Ref<sl::AudioSource> coinSound;

 public:
  /// Played when fuel or a power-up is taken; the pick-ups play it too.
  sl::Ref<sl::AudioSource> resourceSound;

 private:
  sl::Ref<sl::AudioSource> jumpSound;
  sl::Ref<sl::AudioSource> loopMusic;
  sl::Ref<sl::AudioSource> gameOverSound;

 public:
  uint8_t currentLevel = LevelRule::kNoLevel;
  bool isGameOver = false;

 private:
  bool isFuelFreeze = false;
  sl::Ref<sl::Text> textScore;
  sl::Ref<sl::Text> textSpeed;
  sl::Ref<sl::Text> textLevel;     // only hosts the loop music
  sl::Ref<sl::Text> textResource;  // only hosts the resource sound
  sl::Ref<sl::Text> textGameOver;
  sl::Ref<sl::Text> textAddScore;
  sl::Ref<sl::Image> fuelProgress;

 public:
  /// Fuel left: 1 is a full tank; the last burn may leave it slightly below 0.
  float fuel = 1.0f;
  /// Fuel pick-ups taken this run.
  int countOfFuel = 0;

 private:
  sl::Ref<sl::GameObject> soplo;

 public:
  /// World rotation the exhaust flame follows.
  sl::Quaternion soploRotation = sl::kIdentity;

 private:
  sl::Ref<sl::Camera> rocket_camera;

 public:
  int score = 0;
  /// Half-width of the tunnel on X and Z.
  int gameTunel = 300;
  /// Points per planet: 1, or 2 while the booster runs.
  int boost = 1;

 private:
  bool isHyperJump = false;
  sl::Ref<sl::GameObject> childRocket;
  sl::Ref<sl::Joystick> Joystick;
  sl::Vector3 fly{0.0f};
  sl::Ref<sl::Rigidbody> rbRocket;

 public:
  /// Climb per physics step, world units.
  float speed = 0.0f;

 private:
  float startSpeed = 0.0f;

 public:
  float control = 0.0f;
  /// Multiplier of the power-up durations.
  float resourceTime = 0.0f;
  float fuelConsumptionSpeed = 0.0f;
  /// While true the asteroids let the rocket fly through them.
  bool isShieldActive = false;
  sl::Ref<sl::GameObject> shieldSphere;

 private:
  bool lockRocket = false;
  float speedRotate = 100.0f;
  sl::Vector3 rotation{0.0f, 10.0f, 0.0f};

 public:
  float lightPower = 0.0f;
  sl::Ref<sl::GameObject> flashlight;
  float shieldTime = 7.0f;
  float freezeTime = 10.0f;
  float jumpTime = 2.0f;
  float boostTime = 10.0f;
  float flashlightTime = 15.0f;
  /// Catalogue name of the model flown, written by the run controller; the run's record
  /// names it.
  std::string modelName;

 private:
  friend class CameraZoom;
  friend class FlightModel;
  friend class GameOverSequence;
  friend class PowerUpRoutines;
  friend class RocketHud;

  FlightModel flight_;
  RocketHud hud_;
  CameraZoom zoom_;
};

}  // namespace starlift
