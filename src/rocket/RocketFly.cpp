#include "rocket/RocketFly.h"

#include <cstdio>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "profile/GameOverSave.h"
#include "profile/PrefKeys.h"
#include "rocket/ShieldAnimation.h"

namespace starlift {

namespace {

// Indices of the rocket's elements among the HUD's active labels (index 5 is not ours).
constexpr size_t kScoreLabel = 0;
constexpr size_t kSpeedLabel = 1;
constexpr size_t kLevelLabel = 2;
constexpr size_t kResourceLabel = 3;
constexpr size_t kGameOverLabel = 4;
constexpr size_t kAddScoreLabel = 6;
constexpr size_t kFuelGauge = 0;

/// Sounds follow the player's switch as it is at the moment the sound would play.
bool SoundOn() { return sl::PlayerPrefs::GetString(PrefKeys::kSound) == PrefKeys::kSoundOn; }

void PlayIfSoundOn(const sl::Ref<sl::AudioSource>& source) {
  if (!SoundOn()) return;
  if (sl::AudioSource* s = source.Get()) s->Play();
}

/// The sound that sits on the same object as a HUD element.
sl::AudioSource* AudioOf(sl::Component* element) {
  return element ? element->GetComponent<sl::AudioSource>() : nullptr;
}

/// The first active child: the next object after the root in hierarchy order.
sl::GameObject* FirstChild(const sl::GameObject& root) {
  for (auto& child : root.children())
    if (child->activeSelf() && !child->destroyed()) return child.get();
  return nullptr;
}

sl::Animation* AnimationOf(sl::Component* element) {
  return element ? element->GetComponent<sl::Animation>() : nullptr;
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

void RocketFly::RegisterOperations() {
  using sl::Operations;
  Operations::Register<RocketFly>("AddScore", &RocketFly::AddScore);
  Operations::Register<RocketFly>("PlayScoreAddAnim", &RocketFly::PlayScoreAddAnim);
  Operations::Register<RocketFly>("GameOver", &RocketFly::GameOver);
  Operations::Register<RocketFly>("BlackHoleDeath", &RocketFly::BlackHoleDeath);
  // Routines called by a tool run on the rocket itself.
  Operations::RegisterFn(kTypeName, "AddFuel", [](sl::Component& c, const Operations::Json& a) {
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
  startSpeed = speed;
  flameAlongZ = gameObject().name.find("StarBus") != std::string::npos;

  if (sl::GameObject* stick = scene().FindWithTag("Joystick"))
    Joystick = stick->GetComponent<sl::Joystick>();
  soplo = FirstChild(gameObject());

  TakeHud();

  if (SoundOn())
    if (sl::AudioSource* music = loopMusic.Get()) {
      music->loop = true;
      music->Play();
    }

  fly = sl::Vector3(0.0f, speed, 0.0f);
  childRocket = FirstChild(gameObject());
  rbRocket = GetComponent<sl::Rigidbody>();

  currentLevel = kNoLevel;
  boost = 1;
}

void RocketFly::TakeHud() {
  std::vector<sl::Text*> labels;
  std::vector<sl::Image*> images;
  if (sl::GameObject* canvas = scene().FindWithTag("Canvas")) {
    labels = canvas->GetComponentsInChildren<sl::Text>();
    images = canvas->GetComponentsInChildren<sl::Image>();
  }
  if (labels.size() <= kAddScoreLabel || images.size() <= kFuelGauge)
    sl::Log::Error("RocketFly: the \"Canvas\" HUD has " + std::to_string(labels.size()) +
                   " labels and " + std::to_string(images.size()) +
                   " images, needs 7 and 1; the missing ones stay blank");
  auto label = [&](size_t i) { return i < labels.size() ? labels[i] : nullptr; };
  textScore = label(kScoreLabel);
  textSpeed = label(kSpeedLabel);
  textLevel = label(kLevelLabel);
  textResource = label(kResourceLabel);
  textGameOver = label(kGameOverLabel);
  textAddScore = label(kAddScoreLabel);
  fuelProgress = images.size() > kFuelGauge ? images[kFuelGauge] : nullptr;
  rocket_camera = sl::Camera::Main(scene());
  coinSound = AudioOf(textAddScore.Get());
  resourceSound = AudioOf(textResource.Get());
  jumpSound = AudioOf(textSpeed.Get());
  loopMusic = AudioOf(textLevel.Get());
  gameOverSound = AudioOf(fuelProgress.Get());
}

void RocketFly::Update() { HyperJumpRotation(); }

void RocketFly::FixedUpdate() {
  UpdateHudTexts();
  BurnFuel();
  Steer();
  Climb();
  CheckLevel();
}

void RocketFly::UpdateHudTexts() {
  if (!hudFormatted || score != scoreFormatted) scoreText = "Score: " + std::to_string(score);
  if (!hudFormatted || !(speed == speedFormatted)) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Speed: %.1f", static_cast<double>(speed));
    speedText = buffer;
  }
  scoreFormatted = score;
  speedFormatted = speed;
  hudFormatted = true;
  if (sl::Text* label = textScore.Get(); label != nullptr && label->text != scoreText)
    label->text = scoreText;
  if (sl::Text* label = textSpeed.Get(); label != nullptr && label->text != speedText)
    label->text = speedText;
}

void RocketFly::BurnFuel() {
  if (isFuelFreeze) return;  // the gauge keeps its fill and its (frozen) colour
  if (sl::Image* gauge = fuelProgress.Get()) {
    gauge->fillAmount = fuel;
    gauge->color = fuel < kLowFuel ? kFuelRed : kFuelGreen;
  }
  if (fuel > 0.0f) fuel -= kFuelBurnPerStep * fuelConsumptionSpeed;
}

void RocketFly::Steer() {
  sl::Joystick* stick = Joystick.Get();
  if (isGameOver || stick == nullptr || lockRocket) return;
  const float h = stick->Horizontal();
  const float v = stick->Vertical();

  // The flame leans against the stick; the StarBus model's flame points along -Z at rest.
  float tiltX = -kFlameTilt * v;
  if (flameAlongZ) tiltX -= 90.0f;
  soploRotation = sl::Euler(tiltX, 0.0f, -kFlameTilt * h);

  // At a wall, movement into it is dropped and movement away from it passes. Both axes
  // are put back at once, so a rocket pushed into a corner never stays past a wall.
  sl::Transform& self = transform();
  const sl::Vector3 p = self.position();
  const float tunnel = static_cast<float>(gameTunel);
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
  self.Translate(sl::Vector3(xMove, 0.0f, zMove) * (sl::Time::deltaTime * control * kSteerSpeed));
}

void RocketFly::Climb() {
  fly.y = speed;
  sl::Transform& self = transform();
  self.SetPosition(self.position() + fly);

  if (fuel <= 0.0f) {
    // A dry rocket slows down and stalls; each step past the stall calls GameOver again,
    // which only the first call acts on.
    if (speed > kStallSpeed) speed -= kDrySlowdownPerStep;
    if (speed <= kStallSpeed) GameOver();
  }
}

void RocketFly::CheckLevel() {
  uint8_t next = currentLevel;
  if (currentLevel == kNoLevel)
    next = 0;
  else if (currentLevel < std::size(kLevelScores) && score >= kLevelScores[currentLevel])
    next = static_cast<uint8_t>(currentLevel + 1);
  if (next == currentLevel) return;
  currentLevel = next;
  ChangeLevelEvent.Invoke(next);
}

void RocketFly::AddScore() {
  PlayIfSoundOn(coinSound);
  PlayScoreAddAnim(boost);
  score += boost;
}

void RocketFly::PlayScoreAddAnim(int value) {
  sl::Text* label = textAddScore.Get();
  if (label == nullptr) return;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "+%d", value);
  label->text = buffer;
  if (sl::Animation* anim = AnimationOf(label)) {
    // The "+1" rises faster the faster the rocket climbs.
    anim->SetSpeed("AddScoreAnim", speed * 0.5f);
    anim->Play("AddScoreAnim");
  }
}

sl::Routine RocketFly::AddFuel(float value) {
  PlayIfSoundOn(resourceSound);
  TookPickUp();
  if (fuel <= 0.0f) StartRoutine(RegenerateSpeed());
  fuel += value;
  if (sl::Image* gauge = fuelProgress.Get()) gauge->fillAmount = fuel;
  co_await sl::NextFrame{};
}

sl::Routine RocketFly::RegenerateSpeed() {
  // Counted in frames, not game time: it goes on while the game is paused.
  while (speed < startSpeed) {
    speed += kRegeneratePerFrame;
    co_await sl::NextFrame{};
  }
}

void RocketFly::GameOver() {
  if (isGameOver) return;
  if (SoundOn()) {
    if (sl::AudioSource* music = loopMusic.Get()) music->Stop();
    // A rocket that ran dry just goes quiet; only a crash makes a noise.
    if (fuel > 0.0f)
      if (sl::AudioSource* crash = gameOverSound.Get()) crash->Play();
  }
  isGameOver = true;
  if (fuel > 0.0f) CrashEvent.Invoke();  // as with the crash sound, a dry rocket goes quietly
  StartRoutine(GameOverRoutine());
}

sl::Routine RocketFly::GameOverRoutine() {
  textGameOver = HudText(kGameOverLabel);
  if (sl::Text* label = textGameOver.Get()) {
    label->text = "Game Over";
    if (sl::Animation* anim = AnimationOf(label)) anim->Play("LevelTextAnim");
  }
  co_await sl::WaitSeconds{kGameOverDelay};

  // Points scored while the banner showed count too. "Best", "Coins", "Score" and the
  // run's record go to the file together.
  const int reached = currentLevel == kNoLevel ? 1 : currentLevel + 1;
  GameOverSave::Save(score, reached, modelName);
  sl::SceneManager::LoadScene(kGameOverScene);
}

void RocketFly::BlackHoleDeath() {
  speed = 0.1f;
  lockRocket = true;
}

void RocketFly::TookPickUp() { PickUpEvent.Invoke(); }

// --- power-ups ---

void RocketFly::Break() { StartRoutine(BreakRoutine()); }

sl::Routine RocketFly::BreakRoutine() {
  PlayIfSoundOn(resourceSound);
  const float saved = speed;
  score += kBrakeScore;  // not doubled by the booster
  speed *= 0.5f;
  PlayScoreAddAnim(kBrakeScore);
  co_await sl::WaitSeconds{kBrakeSeconds / resourceTime};
  speed = saved;
}

void RocketFly::Freeze() {
  if (isGameOver) return;
  StartRoutine(FreezeRoutine());
}

sl::Routine RocketFly::FreezeRoutine() {
  if (sl::Image* gauge = fuelProgress.Get()) gauge->color = kFuelFrozen;
  isFuelFreeze = true;
  co_await sl::WaitSeconds{freezeTime * resourceTime};
  // Green until the next physics step gives the gauge the colour the tank calls for.
  if (sl::Image* gauge = fuelProgress.Get()) gauge->color = kFuelGreen;
  isFuelFreeze = false;
}

void RocketFly::Shield() {
  if (isGameOver) return;
  StartRoutine(ShieldRoutine());
}

sl::Routine RocketFly::ShieldRoutine() {
  if (sl::GameObject* sphere = shieldSphere.Get()) sphere->SetActive(true);
  isShieldActive = true;
  ShowShield();
  AddScore();
  co_await sl::WaitSeconds{shieldTime * resourceTime};
  // An earlier shield ending here also hides a later one's sphere; the later one hides it
  // again when it ends.
  if (sl::GameObject* sphere = shieldSphere.Get()) sphere->SetActive(false);
  isShieldActive = false;
}

void RocketFly::ShowShield() {
  if (!isShieldActive) return;
  sl::GameObject* sphere = shieldSphere.Get();
  if (sphere == nullptr) return;
  if (sl::Animation* anim = sphere->GetComponent<sl::Animation>()) {
    // The clip stretches with the shield's duration. A rocket without tuning (resource
    // time 0) plays it at its own pace instead of at an infinite speed.
    anim->SetSpeed("Shield", resourceTime > 0.0f ? 1.0f / resourceTime : 1.0f);
    anim->Play("Shield");
  }
  // The fade goes with the clip. Called by name like the game's other calls, it runs on the
  // next frame, once the sphere just shown has set itself up and found the rocket.
  if (ShieldAnimation* fade = sphere->GetComponent<ShieldAnimation>())
    sl::Defer(fade, &ShieldAnimation::AnimationPlay);
}

void RocketFly::HyperJump() {
  if (isGameOver || speed >= kJumpSpeed) return;
  StartRoutine(HyperJumpRoutine());
}

sl::Routine RocketFly::HyperJumpRoutine() {
  PlayIfSoundOn(jumpSound);
  const float saved = speed;
  speed = kJumpSpeed;
  isHyperJump = true;
  PlayScoreAddAnim(kJumpScore);  // the "+5" already rises at the jump's speed
  score += kJumpScore;           // not doubled by the booster
  SetAllCollidersStatus(false);  // through planets, asteroids and pick-ups untouched

  float startAngle = kJumpFieldOfView;
  if (sl::Camera* camera = rocket_camera.Get())
    startAngle = isNarrowing ? zoomRestAngle : camera->fieldOfView;
  ++zoomTicket;
  StartRoutine(CameraAnglePlusRoutine(startAngle));

  co_await sl::WaitSeconds{jumpTime};

  StartRoutine(CameraAngleMinusRoutine(startAngle));
  isHyperJump = false;
  speed = saved;
  SetAllCollidersStatus(true);
}

sl::Routine RocketFly::CameraAnglePlusRoutine(float /*cameraAngle*/) {
  // A wait of 0.01 s lasts at least a frame: one step per frame.
  for (;;) {
    sl::Camera* camera = rocket_camera.Get();
    if (camera == nullptr || camera->fieldOfView >= kJumpFieldOfView) co_return;
    camera->fieldOfView += kWidenStep;
    co_await sl::WaitSeconds{kZoomWait};
  }
}

sl::Routine RocketFly::CameraAngleMinusRoutine(float cameraAngle) {
  const int ticket = zoomTicket;
  isNarrowing = true;
  zoomRestAngle = cameraAngle;
  for (;;) {
    sl::Camera* camera = rocket_camera.Get();
    // A newer jump has taken the view over; it brings it back to the same rest angle.
    if (ticket != zoomTicket) co_return;
    if (camera == nullptr || camera->fieldOfView <= cameraAngle) break;
    camera->fieldOfView -= kNarrowStep;
    co_await sl::WaitSeconds{kZoomWait};
  }
  isNarrowing = false;
}

void RocketFly::SetAllCollidersStatus(bool active) {
  for (sl::Collider* collider : gameObject().GetComponents<sl::Collider>())
    collider->SetEnabled(active);
}

sl::Routine RocketFly::AddFlashlight(float value) {
  PlayIfSoundOn(resourceSound);
  TookPickUp();
  lightPower += value;  // no upper bound: the flashlight panel spends whatever is there
  co_await sl::NextFrame{};
}

void RocketFly::HyperLevelChange() { StartRoutine(LevelJumpRoutine()); }

sl::Routine RocketFly::LevelJumpRoutine() {
  PlayIfSoundOn(jumpSound);
  const float saved = speed;
  speed = kJumpSpeed;
  SetAllCollidersStatus(false);
  co_await sl::WaitSeconds{kLevelJumpSeconds};
  speed = saved + kLevelJumpBonusSpeed;
  SetAllCollidersStatus(true);
}

void RocketFly::HyperJumpRotation() {
  if (!isHyperJump) return;
  sl::GameObject* model = childRocket.Get();
  if (model == nullptr) return;
  model->transform().Rotate(rotation, speedRotate * sl::Time::deltaTime);
  soploRotation = model->transform().rotation();  // the flame turns with the model
}

sl::Text* RocketFly::HudText(size_t index) const {
  sl::GameObject* canvas = scene().FindWithTag("Canvas");
  if (canvas == nullptr) return nullptr;
  auto labels = canvas->GetComponentsInChildren<sl::Text>();
  return index < labels.size() ? labels[index] : nullptr;
}

}  // namespace starlift
