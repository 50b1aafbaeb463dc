/*
 * Freezes and unfreezes the run through the engine's time scale, and leaves it for another scene.
 * PausePanelSwitch calls onPauseClick and onResumeClick around its panel and countdown. Both of
 * them touch the rocket's loop only while sound is on.
 */
#include "frontend/PauseMenu.h"

#include "frontend/MenuSound.h"
#include "shared/SceneIndex.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace starlift {

void PauseMenu::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(tapSound);
  SL_FIELD(loopRocketSound);
}

void PauseMenu::RegisterOperations() {
  sl::Operations::Register<PauseMenu>("onPauseClick", &PauseMenu::onPauseClick);
  sl::Operations::Register<PauseMenu>("onResumeClick", &PauseMenu::onResumeClick);
  sl::Operations::Register<PauseMenu>("onRestartClick", &PauseMenu::onRestartClick);
  sl::Operations::Register<PauseMenu>("onMenuClick", &PauseMenu::onMenuClick);
}

void PauseMenu::onPauseClick() {
  if (MenuSound::SoundOn()) {
    MenuSound::Play(tapSound);
    if (sl::AudioSource* loop = loopRocketSound.Get()) loop->Stop();
  }
  sl::Time::timeScale = 0.0f;
}

void PauseMenu::onResumeClick() {
  if (MenuSound::SoundOn()) {
    MenuSound::Play(tapSound);
    if (sl::AudioSource* loop = loopRocketSound.Get()) loop->Play();
  }
  sl::Time::timeScale = 1.0f;
}

void PauseMenu::onRestartClick() {
  MenuSound::Play(tapSound);
  sl::SceneManager::LoadScene(SceneIndex::kGame);
  // The time scale is a static value that outlives this component, so leaving from a paused run
  // has to put it back to 1 here as well as in onMenuClick.
  sl::Time::timeScale = 1.0f;
}

void PauseMenu::onMenuClick() {
  MenuSound::Play(tapSound);
  sl::Time::timeScale = 1.0f;
  sl::SceneManager::LoadScene(SceneIndex::kMenu);
}

}  // namespace starlift
