#include "frontend/PausePanelSwitch.h"

#include <algorithm>
#include <cmath>

#include "frontend/FirstRunHints.h"
#include "frontend/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/Button.h"
#include "rocket/RocketFly.h"

namespace starlift {

void PausePanelSwitch::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(pauseMenu);
  SL_FIELD(pauseButton);
  SL_FIELD(pausePanel);
  SL_FIELD(countdownLabel);
  SL_FIELD(countdown);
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
  if (countingDown()) {
    countdown -= sl::Time::unscaledDeltaTime;
    if (countdown <= 0.0f) {
      ShowCountdown(false);
      if (PauseMenu* menu = pauseMenu.Get()) menu->onResumeClick();
      if (sl::GameObject* button = pauseButton.Get()) button->SetActive(true);
      return;
    }
    if (sl::Text* label = countdownLabel.Get()) {
      const int number = static_cast<int>(std::ceil(countdown / (kCountdownSeconds / 3.0f)));
      static constexpr const char* kNumbers[] = {"1", "2", "3"};
      label->text = kNumbers[std::clamp(number, 1, 3) - 1];
    }
  }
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

void PausePanelSwitch::ShowCountdown(bool on) {
  if (!on) countdown = -1.0f;
  if (sl::Text* label = countdownLabel.Get()) {
    label->text.assign(1, '3');
    label->gameObject().SetActive(on);
  }
}

void PausePanelSwitch::Pause() {
  if (paused() || RunOver()) return;
  ShowCountdown(false);
  if (PauseMenu* menu = pauseMenu.Get()) menu->onPauseClick();
  if (sl::GameObject* panel = pausePanel.Get()) panel->SetActive(true);
  if (sl::GameObject* button = pauseButton.Get()) button->SetActive(false);
}

void PausePanelSwitch::Resume() {
  if (!paused()) return;
  if (sl::GameObject* panel = pausePanel.Get()) panel->SetActive(false);
  if (countdownLabel) {
    countdown = kCountdownSeconds;
    ShowCountdown(true);
    return;
  }
  // Without a countdown to show the run goes on at once.
  if (PauseMenu* menu = pauseMenu.Get()) menu->onResumeClick();
  if (sl::GameObject* button = pauseButton.Get()) button->SetActive(true);
}

}  // namespace starlift
