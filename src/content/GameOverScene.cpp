#include "content/GameOverScene.h"

#include <initializer_list>
#include <vector>

#include "boards/BoardsTicker.h"
#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuDecorations.h"
#include "content/MenuSounds.h"
#include "content/RecordsTableUi.h"
#include "content/SpaceBackdrop.h"
#include "content/Widgets.h"
#include "frontend/BoardsLine.h"
#include "frontend/MenuNavigator.h"
#include "frontend/RestartMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Animation.h"
#include "profile/RunRecords.h"

namespace starlift {

void GameOverScene::Build(sl::Scene& scene) {
  using sl::TextAlign;
  using sl::Vector2;
  using W = Widgets;
  const std::vector<sl::GameObject*> scenery = SpaceBackdrop::Build(scene, false);

  sl::GameObject& canvas = W::Canvas(scene, "GameOverCanvas", false);
  auto& menu = canvas.AddComponent<RestartMenu>();
  canvas.AddComponent<BoardsTicker>();
  menu.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(canvas, GameSounds::kTap));

  // Top to bottom: the heading, the scores, the run's news, its place among the best runs,
  // then the two buttons within thumb reach (canvas units from the centre).
  sl::Image& card = W::Panel(canvas, "Card", Vector2(0.5f), Vector2(0.0f, -250.0f), Vector2(1000.0f, 1120.0f),
                             W::kPanelColor, 48.0f);
  card.raycastTarget = false;
  sl::Text& heading = W::Label(canvas, "Heading", "Game over", 72.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                               Vector2(0.0f, -740.0f), Vector2(800.0f, 100.0f), true);
  heading.color = {255, 150, 120, 255};
  menu.textHeading = sl::Ref<sl::Text>(heading);
  // Why the run ended, right under the heading.
  sl::Text& reason = W::Label(canvas, "ReasonLabel", "", 46.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                              Vector2(0.0f, -658.0f), Vector2(940.0f, 60.0f), true);
  reason.color = {255, 196, 170, 255};
  menu.textReason = sl::Ref<sl::Text>(reason);
  sl::Text& score = W::Label(canvas, "ScoreLabel", "You score: 0", 104.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                             Vector2(0.0f, -562.0f), Vector2(1000.0f, 128.0f), true);
  sl::Text& best = W::Label(canvas, "BestLabel", "Best score: 0", 74.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                            Vector2(0.0f, -448.0f), Vector2(1000.0f, 100.0f), true);
  best.color = {255, 214, 90, 255};
  menu.textScore = sl::Ref<sl::Text>(score);
  menu.textBest = sl::Ref<sl::Text>(best);

  sl::Text& newBest = W::Label(canvas, "NewBestLabel", "New best!", 62.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                               Vector2(0.0f, -358.0f), Vector2(600.0f, 80.0f), true);
  newBest.color = {255, 236, 120, 255};
  sl::AnimationClip pulse("NewBestAnim");
  pulse.loop = true;
  pulse.ScaleKey(0.0f, sl::Vector3(0.6f)).ScaleKey(0.3f, sl::Vector3(1.15f)).ScaleKey(0.5f, sl::Vector3(1.0f));
  pulse.ScaleKey(1.1f, sl::Vector3(1.06f)).ScaleKey(1.7f, sl::Vector3(1.0f));
  newBest.gameObject().AddComponent<sl::Animation>().AddClip(std::move(pulse));
  sl::Text& coins = W::Label(canvas, "CoinsEarnedLabel", "+0 coins", 52.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                             Vector2(0.0f, -282.0f), Vector2(600.0f, 72.0f), true);
  coins.color = W::kAccent;
  menu.textNewBest = sl::Ref<sl::Text>(newBest);
  menu.textCoinsEarned = sl::Ref<sl::Text>(coins);

  const RecordsTableUi::Parts table = RecordsTableUi::Build(canvas, -228.0f, RunRecords::kShownBest);
  menu.recordsTable = sl::Ref<sl::GameObject>(table.table);
  for (sl::GameObject* row : table.rows) menu.recordRows.emplace_back(row);

  // The boards' word on the run, between the card and the buttons; the offer to join them
  // takes its place once.
  auto& boardsLine = canvas.AddComponent<BoardsLine>();
  sl::Text& boardsText = W::Label(canvas, "BoardsLabel", "", 46.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                                  Vector2(0.0f, 375.0f), Vector2(1000.0f, 90.0f), true);
  boardsText.color = {150, 230, 255, 255};
  boardsLine.line = sl::Ref<sl::Text>(boardsText);
  sl::Button& offer = W::MakeButton(canvas, "BoardsOfferButton", "Put your name on the world board", Vector2(0.5f),
                                    Vector2(0.0f, 375.0f), Vector2(940.0f, 130.0f), W::kButtonColor);
  boardsLine.offerButton = sl::Ref<sl::Button>(offer);
  ButtonWiring::OnClick(offer, boardsLine, &BoardsLine::onOfferClick);

  sl::Button& again = W::MakeButton(canvas, "PlayAgainButton", "Play again", Vector2(0.5f), Vector2(0.0f, 540.0f),
                                    Vector2(640.0f, 200.0f), W::kAccent);
  // "Menu" and "Watch replay" share the row under "Play again".
  sl::Button& toMenu = W::MakeButton(canvas, "MenuButton", "Menu", Vector2(0.5f), Vector2(-235.0f, 770.0f),
                                     Vector2(420.0f, 150.0f), W::kButtonColor);
  sl::Button& watch = W::MakeButton(canvas, "WatchReplayButton", "Watch replay", Vector2(0.5f),
                                    Vector2(235.0f, 770.0f), Vector2(420.0f, 150.0f), W::kButtonColor);
  // The planets keep out of the card and the buttons: the side margins of a landscape
  // window, else beside the buttons, else small in the top corners; in a wide window above
  // and below the buttons.
  auto& layout = scene.CreateObject("GameOverScenery").AddComponent<MenuDecorations>();
  for (sl::Component* widget : std::initializer_list<sl::Component*>{&card, &boardsText, &again, &toMenu, &watch})
    layout.keepClear.emplace_back(widget->GetComponent<sl::RectTransform>());
  using Place = MenuDecorations::Place;
  const std::vector<std::vector<Place>> places{
      {{{1500, 560}, 380}, {{930, 1730}, 130}, {{990, 70}, 55}, {{1015, 610}, 120}},  // the ringed planet
      {{{-440, 1250}, 360}, {{150, 1700}, 120}, {{90, 70}, 50}, {{1015, 1360}, 80}},   // the big pink one
      {{{-420, 380}, 200}, {{985, 1480}, 80}},                                         // the small blue one
  };
  const float depths[] = {22.0f, 16.0f, 30.0f};
  for (size_t i = 0; i < scenery.size() && i < places.size(); ++i)
    layout.decorations.push_back({sl::Ref<sl::GameObject>(scenery[i]), depths[i], places[i]});

  ButtonWiring::OnClick(again, menu, &RestartMenu::onRestartClick);
  ButtonWiring::OnClick(toMenu, menu, &RestartMenu::onMenuClick);
  ButtonWiring::OnClick(watch, menu, &RestartMenu::onWatchReplayClick);
  menu.watchReplayButton = sl::Ref<sl::Button>(watch);

  // A wide window: the card on the left, the boards' line and the buttons on the right.
  const W::Fold cardOnTheLeft{Vector2(0.0f, -250.0f), Vector2(-450.0f, 0.0f), 0.85f};
  for (sl::Component* part : std::initializer_list<sl::Component*>{&card, &heading, &reason, &score, &best, &newBest,
                                                                    &coins})
    cardOnTheLeft(*part);
  cardOnTheLeft(*table.table->GetComponent<sl::RectTransform>());
  const W::Fold buttonsOnTheRight{Vector2(0.0f, 540.0f), Vector2(470.0f, 0.0f), 0.9f};
  for (sl::Component* part : std::initializer_list<sl::Component*>{&again, &toMenu, &watch}) buttonsOnTheRight(*part);
  // The boards' line a little higher than the fold puts it: clear of "Play again".
  const W::Fold boardsLineOnTheRight{Vector2(0.0f, 570.0f), Vector2(470.0f, 0.0f), 0.9f};
  for (sl::Component* part : std::initializer_list<sl::Component*>{&boardsText, &offer}) boardsLineOnTheRight(*part);

  auto& keys = canvas.AddComponent<MenuNavigator>();
  keys.defaultButton = sl::Ref<sl::Button>(again);
  keys.backButtons = {sl::Ref<sl::Button>(toMenu)};
}

}  // namespace starlift
