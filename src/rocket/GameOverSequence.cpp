#include "rocket/GameOverSequence.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "profile/GameOverSave.h"
#include "profile/SoundSwitch.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketFly.h"
#include "rocket/RocketHud.h"
#include "shared/SceneIndex.h"

namespace starlift {

void GameOverSequence::Begin(RocketFly& rocket) {
  if (rocket.isGameOver) return;
  const bool dry = !(rocket.fuel > 0.0f);
  if (SoundSwitch::On()) {
    if (sl::AudioSource* music = rocket.loopMusic.Get()) music->Stop();
    // A rocket that ran dry just goes quiet; only a crash makes a noise.
    if (!dry)
      if (sl::AudioSource* crash = rocket.gameOverSound.Get()) crash->Play();
  }
  rocket.isGameOver = true;
  if (!dry) rocket.CrashEvent.Invoke();  // as with the crash sound, a dry rocket goes quietly
  rocket.StartRoutine(Run(rocket));
}

sl::Routine GameOverSequence::Run(RocketFly& rocket) {
  RocketHud::ShowGameOver(rocket);
  co_await sl::WaitSeconds{kDelay};

  // Points scored while the banner showed count too. "Best", "Coins", "Score" and the
  // run's record go to the file together.
  const int reached = rocket.currentLevel == LevelRule::kNoLevel ? 1 : rocket.currentLevel + 1;
  GameOverSave::Save(rocket.score, reached, rocket.modelName);
  sl::SceneManager::LoadScene(SceneIndex::kGameOver);
}

}  // namespace starlift
