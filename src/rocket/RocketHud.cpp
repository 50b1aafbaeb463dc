/*
 * Binds the rocket's fields to HUD elements and pushes its numbers into them. Take runs first,
 * since the score, speed, add-score and gauge writers reach their elements through the references
 * it stores in RocketFly; a null reference makes them skip that element. ShowGameOver looks its
 * label up again through Label instead. The instance itself holds only the text cache of
 * ShowScoreAndSpeed.
 */
#include "rocket/RocketHud.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"

namespace starlift {

namespace {

/// The sound that sits on the same object as a HUD element.
sl::AudioSource* AudioOf(sl::Component* element) {
  return element ? element->GetComponent<sl::AudioSource>() : nullptr;
}

sl::Animation* AnimationOf(sl::Component* element) {
  return element ? element->GetComponent<sl::Animation>() : nullptr;
}

}  // namespace

void RocketHud::Take(RocketFly& rocket) {
  std::vector<sl::Text*> labels;
  std::vector<sl::Image*> images;
  if (sl::GameObject* canvas = rocket.scene().FindWithTag("Canvas")) {
    labels = canvas->GetComponentsInChildren<sl::Text>();
    images = canvas->GetComponentsInChildren<sl::Image>();
  }
  // The add-score index, 6, is the highest label index, so this one test covers all the labels.
  // With 5 labels the error is logged, indices 0 to 4 are still bound and the add-score label
  // becomes null.
  if (labels.size() <= kAddScoreLabel || images.size() <= kFuelGauge)
    sl::Log::Error("RocketFly: the \"Canvas\" HUD has " + std::to_string(labels.size()) +
                   " labels and " + std::to_string(images.size()) +
                   " images, needs 7 and 1; the missing ones stay blank");
  auto label = [&](size_t i) { return i < labels.size() ? labels[i] : nullptr; };
  rocket.textScore = label(kScoreLabel);
  rocket.textSpeed = label(kSpeedLabel);
  rocket.textLevel = label(kLevelLabel);
  rocket.textResource = label(kResourceLabel);
  rocket.textGameOver = label(kGameOverLabel);
  rocket.textAddScore = label(kAddScoreLabel);
  rocket.fuelProgress = images.size() > kFuelGauge ? images[kFuelGauge] : nullptr;
  rocket.rocket_camera = sl::Camera::Main(rocket.scene());
  // The sounds are found through the elements just stored, so these lines must follow the label
  // and gauge assignments. A missing element gives a null sound.
  rocket.coinSound = AudioOf(rocket.textAddScore.Get());
  rocket.resourceSound = AudioOf(rocket.textResource.Get());
  rocket.jumpSound = AudioOf(rocket.textSpeed.Get());
  rocket.loopMusic = AudioOf(rocket.textLevel.Get());
  rocket.gameOverSound = AudioOf(rocket.fuelProgress.Get());
}

void RocketHud::ShowScoreAndSpeed(RocketFly& rocket) {
  const int score = rocket.score;
  const float speed = rocket.speed;
  // formatted_ forces the first pass: a score of 0 equals the initial scoreFormatted_ and would
  // otherwise leave the text empty.
  if (!formatted_ || score != scoreFormatted_) scoreText_ = "Score: " + std::to_string(score);
  if (!formatted_ || !(speed == speedFormatted_)) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Speed: %.1f", static_cast<double>(speed));
    speedText_ = buffer;
  }
  scoreFormatted_ = score;
  speedFormatted_ = speed;
  formatted_ = true;
  // Comparing with the label itself, not just the cache, skips needless writes yet restores the
  // text if something else changed it.
  if (sl::Text* label = rocket.textScore.Get(); label != nullptr && label->text != scoreText_)
    label->text = scoreText_;
  if (sl::Text* label = rocket.textSpeed.Get(); label != nullptr && label->text != speedText_)
    label->text = speedText_;
}

void RocketHud::ShowAddScore(RocketFly& rocket, int value) {
  sl::Text* label = rocket.textAddScore.Get();
  if (label == nullptr) return;
  // Room for any int: plus, sign, ten digits and the terminator take 13 bytes.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "+%d", value);
  label->text = buffer;
  if (sl::Animation* anim = AnimationOf(label)) {
    // The "+1" rises faster the faster the rocket climbs.
    anim->SetSpeed("AddScoreAnim", rocket.speed * 0.5f);
    anim->Play("AddScoreAnim");
  }
}

void RocketHud::ShowFuel(RocketFly& rocket) {
  if (sl::Image* gauge = rocket.fuelProgress.Get()) {
    gauge->fillAmount = rocket.fuel;
    // Exactly 0.25 is still green. The colour is set on every call, so calling this during a
    // freeze replaces the frozen colour.
    gauge->color = rocket.fuel < kLowFuel ? kFuelRed : kFuelGreen;
  }
}

void RocketHud::ShowGameOver(RocketFly& rocket) {
  rocket.textGameOver = Label(rocket.scene(), kGameOverLabel);
  if (sl::Text* label = rocket.textGameOver.Get()) {
    label->text = "Game Over";
    if (sl::Animation* anim = AnimationOf(label)) anim->Play("LevelTextAnim");
  }
}

sl::Text* RocketHud::Label(const sl::Scene& scene, size_t index) {
  sl::GameObject* canvas = scene.FindWithTag("Canvas");
  if (canvas == nullptr) return nullptr;
  auto labels = canvas->GetComponentsInChildren<sl::Text>();
  return index < labels.size() ? labels[index] : nullptr;
}

}  // namespace starlift
