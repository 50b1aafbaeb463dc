/*
 * Builds the pause canvas in one pass and hands back its two components. The canvas object itself
 * carries PauseMenu and PausePanelSwitch, and the buttons made beneath it report to one or the
 * other: pausing and resuming go to the switch, restarting and leaving go to PauseMenu. The switch
 * also receives the pause button, panel and countdown label it works on. Panel and countdown are
 * left inactive, so of these the pause button alone shows at first.
 */
#include "content/PauseMenuUi.h"

#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuSounds.h"
#include "content/Widgets.h"
#include "frontend/MenuNavigator.h"
#include "frontend/PauseMenu.h"
#include "frontend/PausePanelSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"

namespace starlift {

namespace {
using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

// Takes the first looping source in the order the search returns them, so another looping sound
// placed earlier under the root would be picked instead. Null when nothing loops.
sl::AudioSource* LoopingSound(sl::GameObject& root) {
  for (sl::AudioSource* source : root.GetComponentsInChildren<sl::AudioSource>(true))
    if (source->loop) return source;
  return nullptr;
}

// Two bars: the pause symbol, drawn with the button's own widgets.
void PauseSymbol(sl::GameObject& button) {
  // Each bar is 24 wide and the centres are 44 apart, which leaves a gap of 20.
  for (float x : {-22.0f, 22.0f})
    W::Panel(button, "Bar", Vector2(0.5f), Vector2(x, 0.0f), Vector2(24.0f, 70.0f), W::kTextColor, 6.0f)
        .raycastTarget = false;
}
}  // namespace

PauseMenuUi::Parts PauseMenuUi::Build(sl::Scene& scene, sl::GameObject& hudCanvas) {
  // Object names here form the paths in the header, such as
  // PauseCanvas/PausePanel/Card/ResumeButton, so renaming or reparenting one means changing its
  // constant too.
  sl::GameObject& canvas = scene.CreateObject("PauseCanvas");
  canvas.AddComponent<sl::Canvas>().sortOrder = kSortOrder;
  auto& menu = canvas.AddComponent<PauseMenu>();
  menu.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(canvas, GameSounds::kTap));
  menu.loopRocketSound = sl::Ref<sl::AudioSource>(LoopingSound(hudCanvas));
  auto& panelSwitch = canvas.AddComponent<PausePanelSwitch>();
  panelSwitch.pauseMenu = sl::Ref<PauseMenu>(menu);

  sl::Button& pause = W::MakeButton(canvas, "PauseButton", "", Vector2(1.0f, 0.0f), Vector2(-W::kEdge, W::kEdge),
                                    Vector2(140.0f, 140.0f), W::kButtonColor);
  PauseSymbol(pause.gameObject());
  panelSwitch.pauseButton = sl::Ref<sl::GameObject>(pause.gameObject());
  ButtonWiring::OnClick(pause, panelSwitch, &PausePanelSwitch::Pause);

  // The dim layer takes every tap, so the run below cannot be touched while paused.
  sl::GameObject& panel = W::Backdrop(canvas, "PausePanel", {2, 4, 12, 170}).gameObject();
  panelSwitch.pausePanel = sl::Ref<sl::GameObject>(panel);
  sl::Image& card = W::Panel(panel, "Card", Vector2(0.5f), Vector2(0.0f, 80.0f), Vector2(760.0f, 900.0f),
                             {10, 16, 40, 240}, 48.0f);
  W::Wide(card, Vector2(960.0f, 540.0f));  // a wide window has no room to spare below it
  W::Label(card.gameObject(), "Title", "Paused", 100.0f, TextAlign::MiddleCenter, Vector2(0.5f, 0.0f),
           Vector2(0.0f, 70.0f), Vector2(700.0f, 140.0f), true);
  // Offsets run down from the card's top edge: Resume spans 270 to 460, Restart 500 to 650 and
  // Menu 690 to 840, leaving 60 of the card's 900 below.
  sl::Button& resume = W::MakeButton(card.gameObject(), "ResumeButton", "Resume", Vector2(0.5f, 0.0f),
                                     Vector2(0.0f, 270.0f), Vector2(600.0f, 190.0f), W::kAccent);
  sl::Button& restart = W::MakeButton(card.gameObject(), "RestartButton", "Restart", Vector2(0.5f, 0.0f),
                                      Vector2(0.0f, 500.0f), Vector2(600.0f, 150.0f), W::kButtonColor);
  sl::Button& toMenu = W::MakeButton(card.gameObject(), "MenuButton", "Menu", Vector2(0.5f, 0.0f),
                                     Vector2(0.0f, 690.0f), Vector2(600.0f, 150.0f), W::kButtonColor);
  ButtonWiring::OnClick(resume, panelSwitch, &PausePanelSwitch::Resume);
  ButtonWiring::OnClick(restart, menu, &PauseMenu::onRestartClick);
  ButtonWiring::OnClick(toMenu, menu, &PauseMenu::onMenuClick);

  // Keys and gamepads move between the three; Escape / start resume (PausePanelSwitch).
  auto& keys = panel.AddComponent<MenuNavigator>();
  keys.defaultButton = sl::Ref<sl::Button>(resume);
  keys.backButtons = {sl::Ref<sl::Button>(resume)};
  panel.SetActive(false);

  // "3", "2", "1" between Resume and the run going on, over the run, taking no tap.
  sl::Text& count = W::Label(canvas, "ResumeCountdown", "3", 260.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                             Vector2(0.0f, -120.0f), Vector2(400.0f, 320.0f), true);
  // A child of the canvas, not of the panel, so it can show while the panel is hidden.
  count.gameObject().SetActive(false);
  panelSwitch.countdownLabel = sl::Ref<sl::Text>(count);
  return Parts{&menu, &panelSwitch};
}

}  // namespace starlift
