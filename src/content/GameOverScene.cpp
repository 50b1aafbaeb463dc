#include "content/GameOverScene.h"

#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuSounds.h"
#include "content/SpaceBackdrop.h"
#include "content/Widgets.h"
#include "frontend/MenuNavigator.h"
#include "frontend/RestartMenu.h"
#include "platform/audio/AudioSource.h"

namespace starlift {

void GameOverScene::Build(sl::Scene& scene) {
  using sl::TextAlign;
  using sl::Vector2;
  using W = Widgets;
  SpaceBackdrop::Build(scene, false);

  sl::GameObject& canvas = W::Canvas(scene, "GameOverCanvas", false);
  auto& menu = canvas.AddComponent<RestartMenu>();
  menu.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(canvas, GameSounds::kTap));

  W::Panel(canvas, "Card", Vector2(0.5f), Vector2(0.0f, -40.0f), Vector2(900.0f, 1040.0f), W::kPanelColor, 48.0f)
      .raycastTarget = false;
  W::Label(canvas, "Heading", "Game over", 72.0f, TextAlign::MiddleCenter, Vector2(0.5f), Vector2(0.0f, -470.0f),
           Vector2(800.0f, 100.0f), true)
      .color = {255, 150, 120, 255};
  sl::Text& score = W::Label(canvas, "ScoreLabel", "You score: 0", 104.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                             Vector2(0.0f, -330.0f), Vector2(1000.0f, 140.0f), true);
  sl::Text& best = W::Label(canvas, "BestLabel", "Best score: 0", 74.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                            Vector2(0.0f, -190.0f), Vector2(1000.0f, 110.0f), true);
  best.color = {255, 214, 90, 255};
  menu.textScore = sl::Ref<sl::Text>(score);
  menu.textBest = sl::Ref<sl::Text>(best);

  sl::Button& again = W::MakeButton(canvas, "PlayAgainButton", "Play again", Vector2(0.5f), Vector2(0.0f, 60.0f),
                                    Vector2(640.0f, 200.0f), W::kAccent);
  sl::Button& toMenu = W::MakeButton(canvas, "MenuButton", "Menu", Vector2(0.5f), Vector2(0.0f, 320.0f),
                                     Vector2(420.0f, 150.0f), W::kButtonColor);
  ButtonWiring::OnClick(again, menu, &RestartMenu::onRestartClick);
  ButtonWiring::OnClick(toMenu, menu, &RestartMenu::onMenuClick);

  auto& keys = canvas.AddComponent<MenuNavigator>();
  keys.defaultButton = sl::Ref<sl::Button>(again);
  keys.backButtons = {sl::Ref<sl::Button>(toMenu)};
}

}  // namespace starlift
