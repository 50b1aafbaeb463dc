#include "frontend/RestartMenu.h"

#include <string>

#include "frontend/MenuSound.h"
#include "frontend/SceneIndex.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace starlift {

void RestartMenu::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(textScore);
  SL_FIELD(textBest);
  SL_FIELD(tapSound);
}

void RestartMenu::RegisterOperations() {
  sl::Operations::Register<RestartMenu>("onRestartClick", &RestartMenu::onRestartClick);
  sl::Operations::Register<RestartMenu>("onMenuClick", &RestartMenu::onMenuClick);
}

void RestartMenu::Start() {
  if (sl::Text* score = textScore.Get())
    score->text = "You score: " + std::to_string(sl::PlayerPrefs::GetInt(PrefKeys::kScore));
  if (sl::Text* best = textBest.Get())
    best->text = "Best score: " + std::to_string(sl::PlayerPrefs::GetInt(PrefKeys::kBest));
}

void RestartMenu::onRestartClick() {
  MenuSound::Play(tapSound);
  sl::SceneManager::LoadScene(SceneIndex::kGame);
}

void RestartMenu::onMenuClick() {
  MenuSound::Play(tapSound);
  sl::SceneManager::LoadScene(SceneIndex::kMenu);
}

}  // namespace starlift
