#include "frontend/PausePanelSwitch.h"

#include "frontend/FirstRunHints.h"
#include "frontend/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "rocket/RocketFly.h"

namespace starlift {

void PausePanelSwitch::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(pauseMenu);
  SL_FIELD(pauseButton);
  SL_FIELD(pausePanel);
}

void PausePanelSwitch::RegisterOperations() {
  sl::Operations::Register<PausePanelSwitch>("Pause", &PausePanelSwitch::Pause);
  sl::Operations::Register<PausePanelSwitch>("Resume", &PausePanelSwitch::Resume);
}

bool PausePanelSwitch::paused() const {
  const sl::GameObject* panel = pausePanel.Get();
  return panel != nullptr && panel->activeSelf();
}

bool PausePanelSwitch::RunOver() const {
  const sl::GameObject* rocket = scene().FindWithTag("Rocket");
  const RocketFly* fly = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
  return fly != nullptr && fly->isGameOver;
}

void PausePanelSwitch::Update() {
  // The first-run hints hold the run themselves, and take the key that lets it go.
  if (FirstRunHints::Holding(scene())) return;
  if (RunOver()) {
    // The game-over scene is seconds away: nothing to pause any more, and the button says so.
    if (sl::GameObject* button = pauseButton.Get())
      if (auto* tap = button->GetComponent<sl::Button>()) tap->interactable = false;
    if (paused() && sl::Input::pauseRequested()) Resume();  // it ended as the pause began
    return;
  }
  if (sl::Input::pauseRequested()) {
    if (paused()) Resume();
    else Pause();
  } else if (sl::Input::focusLost() && !paused()) {
    // A player who switches away comes back to a frozen run, not a crashed rocket.
    Pause();
  }
}

void PausePanelSwitch::Pause() {
  if (paused() || RunOver()) return;
  if (PauseMenu* menu = pauseMenu.Get()) menu->onPauseClick();
  if (sl::GameObject* panel = pausePanel.Get()) panel->SetActive(true);
  if (sl::GameObject* button = pauseButton.Get()) button->SetActive(false);
}

void PausePanelSwitch::Resume() {
  if (!paused()) return;
  if (PauseMenu* menu = pauseMenu.Get()) menu->onResumeClick();
  if (sl::GameObject* panel = pausePanel.Get()) panel->SetActive(false);
  if (sl::GameObject* button = pauseButton.Get()) button->SetActive(true);
}

}  // namespace starlift
