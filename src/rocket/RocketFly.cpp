#include "rocket/RocketFly.h"

#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "runsetup/PrefKeys.h"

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

/// Coins are a running total across runs: a huge stored balance must not wrap negative.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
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
}

void RocketFly::Start() {
  isFuelFreeze = false;
  startSpeed = speed;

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

void RocketFly::FixedUpdate() {
  UpdateHudTexts();
  BurnFuel();
  Steer();
  Climb();
  CheckLevel();
}

void RocketFly::UpdateHudTexts() {
  if (sl::Text* label = textScore.Get()) label->text = "Score: " + std::to_string(score);
  if (sl::Text* label = textSpeed.Get()) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Speed: %.1f", static_cast<double>(speed));
    label->text = buffer;
  }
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
  if (gameObject().name.find("StarBus") != std::string::npos) tiltX -= 90.0f;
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
  StartRoutine(GameOverRoutine());
}

sl::Routine RocketFly::GameOverRoutine() {
  textGameOver = HudText(kGameOverLabel);
  if (sl::Text* label = textGameOver.Get()) {
    label->text = "Game Over";
    if (sl::Animation* anim = AnimationOf(label)) anim->Play("LevelTextAnim");
  }
  co_await sl::WaitSeconds{kGameOverDelay};

  // Points scored while the banner showed count too.
  using sl::PlayerPrefs;
  if (PlayerPrefs::GetInt(PrefKeys::kBest) < score) PlayerPrefs::SetInt(PrefKeys::kBest, score);
  const int coins = SaturatingAdd(PlayerPrefs::GetInt(PrefKeys::kCoins), score);
  PlayerPrefs::SetInt(PrefKeys::kCoins, coins);
  PlayerPrefs::SetInt(PrefKeys::kScore, score);
  sl::SceneManager::LoadScene(kGameOverScene);
}

void RocketFly::BlackHoleDeath() {
  speed = 0.1f;
  lockRocket = true;
}

sl::Text* RocketFly::HudText(size_t index) const {
  sl::GameObject* canvas = scene().FindWithTag("Canvas");
  if (canvas == nullptr) return nullptr;
  auto labels = canvas->GetComponentsInChildren<sl::Text>();
  return index < labels.size() ? labels[index] : nullptr;
}

}  // namespace starlift
