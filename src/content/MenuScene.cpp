/*
 * Assembles the menu in one pass: the scenery, one canvas with its labels and buttons, the layout
 * that fits the scenery around those widgets, then the panels, with the click wiring near the end.
 * Widgets are handed to the controllers as references, and a click travels from a button to a
 * MainMenu handler, to a panel that is switched on, or to both. The order matters, because the
 * layout collects the finished widgets and the wiring needs the parts that the panel builders
 * return.
 */
#include "content/MenuScene.h"

#include <initializer_list>
#include <vector>

#include "boards/BoardsTicker.h"
#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/BoardsPanelUi.h"
#include "content/MenuDecorations.h"
#include "content/NameEntryUi.h"
#include "content/MenuIcons.h"
#include "content/MenuSounds.h"
#include "content/OptionsPanelUi.h"
#include "content/RocketPicturePainter.h"
#include "content/RocketPictures.h"
#include "content/SpaceBackdrop.h"
#include "content/StorePanelUi.h"
#include "content/TuningPanelUi.h"
#include "content/Widgets.h"
#include "frontend/BoardsMenuEntry.h"
#include "frontend/BoardsPanel.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuAnswers.h"
#include "frontend/MenuNavigator.h"
#include "frontend/NameEntry.h"
#include "frontend/Settings.h"
#include "platform/audio/AudioSource.h"
#include "replay/DailyRun.h"

namespace starlift {

// The names given to the canvas and its buttons make up the path constants in the header. Renaming
// "StartButton" here, for example, means changing kStartButton with it.
void MenuScene::Build(sl::Scene& scene) {
  using sl::TextAlign;
  using sl::Vector2;
  using W = Widgets;
  // The store's pictures are drawn once, from the rocket templates, on the first visit
  // (their models over the menu's first frames).
  RocketPictures::EnsureRegistered();
  // The order of this list is relied on further down: scenery object i takes depth i and row i of
  // the table of places.
  const std::vector<sl::GameObject*> scenery = SpaceBackdrop::Build(scene, true);

  sl::GameObject& canvas = W::Canvas(scene, "MenuCanvas", false);
  canvas.AddComponent<MenuAnswers>();
  canvas.AddComponent<RocketPicturePainter>();
  auto& menu = canvas.AddComponent<MainMenu>();
  canvas.AddComponent<BoardsTicker>();
  // The tap plays from an audio source on the canvas itself. Attach registers the clip first if no
  // one has done so yet.
  menu.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(canvas, GameSounds::kTap));
  // Both pictures are made up front, so a change of the switch only has to pick one of them.
  menu.soundOnImg = MenuIcons::SoundOn();
  menu.soundOffImg = MenuIcons::SoundOff();

  menu.textCoins = sl::Ref<sl::Text>(W::Label(canvas, "CoinsLabel", "Coins: 0", 54.0f, TextAlign::UpperLeft,
                                              Vector2(0.0f), Vector2(W::kEdge), Vector2(560.0f, 76.0f), true));
  // The designer's picture, kept until the stored switch says otherwise.
  sl::Image& soundFace = W::Panel(canvas, "SoundButton", Vector2(1.0f, 0.0f), Vector2(-W::kEdge, W::kEdge),
                                  Vector2(150.0f, 150.0f), {255, 255, 255, 255});
  soundFace.sprite = menu.soundOnImg;
  sl::Button& sound = soundFace.gameObject().AddComponent<sl::Button>();
  menu.soundBtn = sl::Ref<sl::Button>(sound);

  // The player's record and the model of the next run, under the balance.
  sl::Text& best = W::Label(canvas, "BestLabel", "Best score: 0", 40.0f, TextAlign::UpperLeft, Vector2(0.0f),
                            Vector2(W::kEdge, W::kEdge + 82.0f), Vector2(600.0f, 56.0f), true);
  best.color = {255, 214, 90, 255};
  sl::Text& model = W::Label(canvas, "ModelLabel", "Rocket: Base", 40.0f, TextAlign::UpperLeft, Vector2(0.0f),
                             Vector2(W::kEdge, W::kEdge + 140.0f), Vector2(600.0f, 56.0f));
  model.color = {190, 206, 255, 255};
  menu.textBest = sl::Ref<sl::Text>(best);
  menu.textModel = sl::Ref<sl::Text>(model);
  // Starts empty. Unlike the two labels above it goes to BoardsMenuEntry, further down, and not to
  // MainMenu.
  sl::Text& worldRank = W::Label(canvas, "WorldRankLabel", "", 40.0f, TextAlign::UpperLeft, Vector2(0.0f),
                                 Vector2(W::kEdge, W::kEdge + 198.0f), Vector2(600.0f, 56.0f), true);
  worldRank.color = {150, 230, 255, 255};

  sl::Text& title = W::Label(canvas, "Title", "Starlift", 190.0f, TextAlign::MiddleCenter, Vector2(0.5f, 0.0f),
                             Vector2(0.0f, 430.0f), Vector2(1000.0f, 240.0f), true);
  title.color = {255, 236, 200, 255};
  sl::Text& tagline = W::Label(canvas, "Tagline", "Climb the corridor of space", 50.0f, TextAlign::MiddleCenter,
                               Vector2(0.5f, 0.0f), Vector2(0.0f, 650.0f), Vector2(1000.0f, 70.0f));

  sl::Button& start = W::MakeButton(canvas, "StartButton", "Start", Vector2(0.5f), Vector2(0.0f, 140.0f),
                                    Vector2(640.0f, 210.0f), W::kAccent);
  // The day's run for everyone, and the boards (shown only while there are boards).
  sl::Button& daily = W::MakeButton(canvas, "DailyRunButton", "Daily run", Vector2(0.5f), Vector2(-215.0f, 345.0f),
                                    Vector2(400.0f, 150.0f), W::kButtonColor);
  // Paired buttons are centred at -215 and 215 and are 400 wide, so the gap between them runs from
  // -15 to 15. A wider button needs new centres as well.
  sl::Button& boardsButton = W::MakeButton(canvas, "BoardsButton", "Boards", Vector2(0.5f), Vector2(215.0f, 345.0f),
                                           Vector2(400.0f, 150.0f), W::kButtonColor);
  sl::Button& storeButton = W::MakeButton(canvas, "StoreButton", "Store", Vector2(0.5f), Vector2(-215.0f, 520.0f),
                                          Vector2(400.0f, 150.0f), W::kButtonColor);
  sl::Button& settingsButton = W::MakeButton(canvas, "SettingsButton", "Settings", Vector2(0.5f),
                                             Vector2(215.0f, 520.0f), Vector2(400.0f, 150.0f), W::kButtonColor);
  sl::Button& quit = W::MakeButton(canvas, "QuitButton", "Quit", Vector2(0.5f), Vector2(0.0f, 700.0f),
                                   Vector2(520.0f, 150.0f), W::kButtonColor);
  // A wide window: the title on the left, the buttons as they are on the right.
  W::Wide(title, Vector2(480.0f, 430.0f), 0.86f);
  W::Wide(tagline, Vector2(480.0f, 590.0f), 0.86f);
  // The first point is Start's own position and the second is where it goes in a wide window. The
  // six buttons share this one fold, so they move as a block.
  const W::Fold buttons{Vector2(0.0f, 140.0f), Vector2(480.0f, -205.0f)};
  for (sl::Button* button : {&start, &daily, &boardsButton, &storeButton, &settingsButton, &quit}) buttons(*button);

  // The scenery stands in the gaps: the side margins of a landscape window first, then the
  // band between the tagline and Start, then beside the buttons and below them; in a wide
  // window under the title and above the buttons.
  auto& layout = scene.CreateObject("MenuScenery").AddComponent<MenuDecorations>();
  // The list type is spelled out because the widgets are a mix of texts, an image and buttons, and
  // a plain braced list could not settle on one pointer type. A widget added to the menu has to be
  // added here too, or the layout is not told to keep its area clear.
  for (sl::Component* widget : std::initializer_list<sl::Component*>{
           menu.textCoins.Get(), &best, &model, &worldRank, &soundFace, &title, &tagline, &start, &daily, &boardsButton,
           &storeButton, &settingsButton, &quit})
    layout.keepClear.emplace_back(widget->GetComponent<sl::RectTransform>());
  using Place = MenuDecorations::Place;
  // Each row belongs to the scenery object of the same index, and within a row the places stand in
  // the order of preference described above. The ringed planet has 1500, 560 in a side margin
  // first, and 850, 860 in the band above Start second.
  const std::vector<std::vector<Place>> places{
      {{{1500, 560}, 380}, {{850, 860}, 150}, {{950, 1790}, 90}, {{-170, 1270}, 170}},   // the ringed planet
      {{{-440, 1250}, 360}, {{190, 860}, 140}, {{130, 1790}, 80}, {{430, 570}, 90}},     // the big pink one
      {{{-420, 560}, 200}, {{980, 1140}, 80}, {{540, 1800}, 70}, {{930, 545}, 65}},      // the small blue one
      {{{1560, 1460}, 320}, {{540, 860}, 150}, {{140, 1500}, 110}, {{290, 1270}, 170}},  // the rocket
  };
  // One depth for each row of places. The loop below checks its index against the scenery and the
  // places but not against this array, so a fifth row there needs a fifth depth here. Scenery
  // beyond the rows is left out of the layout.
  const float depths[] = {22.0f, 16.0f, 30.0f, 12.0f};
  for (size_t i = 0; i < scenery.size() && i < places.size(); ++i)
    layout.decorations.push_back({sl::Ref<sl::GameObject>(scenery[i]), depths[i], places[i]});

  // The panels cover the menu when shown; the loading panel covers everything.
  const StorePanelUi::Parts store = StorePanelUi::Build(canvas);
  const TuningPanelUi::Parts tuningPanel = TuningPanelUi::Build(canvas);
  const OptionsPanelUi::Parts options = OptionsPanelUi::Build(canvas);
  const BoardsPanelUi::Parts boards = BoardsPanelUi::Build(canvas);
  const NameEntryUi::Parts nameEntry = NameEntryUi::Build(canvas);
  // The name panel is opened from the settings panel, so the options have to be built before this
  // link can be made.
  nameEntry.entry->opener = sl::Ref<sl::Button>(options.nameButton);
  // Takes over the parts of the menu that depend on the boards: the rank label, the button and the
  // panel for picking a name.
  auto& boardsEntry = canvas.AddComponent<BoardsMenuEntry>();
  boardsEntry.rankLabel = sl::Ref<sl::Text>(worldRank);
  boardsEntry.boardsButton = sl::Ref<sl::Button>(boardsButton);
  boardsEntry.nameEntryPanel = sl::Ref<sl::GameObject>(*nameEntry.panel);
  boards.boards->menu = sl::Ref<MainMenu>(menu);
  // This Settings is the component of the tuning panel. The button called "SettingsButton" opens
  // the options panel instead, so the two must not be mixed up in the wiring below.
  Settings& tuning = *tuningPanel.settings;
  // Made after the other panels, which makes it the last child added to the canvas here, and fully
  // opaque, so the menu does not show through it.
  sl::Image& loading = W::Backdrop(canvas, "LoadingPanel", {4, 6, 18, 255});
  W::Label(loading.gameObject(), "LoadingLabel", "Loading...", 80.0f, TextAlign::MiddleCenter, Vector2(0.5f),
           Vector2(0.0f), Vector2(800.0f, 120.0f), true);
  loading.gameObject().SetActive(false);
  menu.LoadingPanel = sl::Ref<sl::GameObject>(loading.gameObject());

  ButtonWiring::OnClick(start, menu, &MainMenu::onStartClick);
  ButtonWiring::OnClick(quit, menu, &MainMenu::onQuitClick);
  ButtonWiring::OnClick(sound, menu, &MainMenu::onSoundClick);
  ButtonWiring::OnClick(storeButton, menu, &MainMenu::onStoreClick);
  // The store button carries two listeners: the menu's own handler above and this one, which shows
  // the panel. The settings button is wired in the same double way.
  ButtonWiring::OnClickDo(storeButton, *store.panel, [](sl::GameObject& panel) { panel.SetActive(true); });
  ButtonWiring::OnClickDo(settingsButton, *options.panel, [](sl::GameObject& panel) { panel.SetActive(true); });
  ButtonWiring::OnClick(settingsButton, menu, &MainMenu::onSettingsClick);
  // A daily run is an ordinary start with the day's run armed beforehand. Arm has to come first,
  // since onStartClick is what sets the start going.
  ButtonWiring::OnClickDo(daily, menu, [](MainMenu& m) {
    DailyRun::Arm();
    m.onStartClick();
  });
  ButtonWiring::OnClickDo(boardsButton, *boards.panel, [](sl::GameObject& panel) { panel.SetActive(true); });
  ButtonWiring::OnClickDo(*options.nameButton, *nameEntry.panel, [](sl::GameObject& panel) { panel.SetActive(true); });
  // The tuning button opens the panel on the store's current model.
  ButtonWiring::OnClickDo(*store.tuningButton, tuning, [](Settings& shop) {
    // The Settings component sits in the tuning panel, so switching on its object shows the panel.
    // It is active by the time SetStartParams runs.
    shop.gameObject().SetActive(true);
    shop.SetStartParams();
  });

  // Arrow keys, WASD and a gamepad move a highlight over the buttons of the top screen.
  auto& keys = canvas.AddComponent<MenuNavigator>();
  keys.defaultButton = sl::Ref<sl::Button>(start);
  // An inner panel's button stands before that of the panel it opens from: the name entry and the
  // reset question before the settings, tuning before the store. Keep that order when adding a
  // panel, so that going back closes the innermost one first.
  keys.backButtons = {sl::Ref<sl::Button>(nameEntry.cancelButton), sl::Ref<sl::Button>(boards.backButton),
                     sl::Ref<sl::Button>(options.cancelButton), sl::Ref<sl::Button>(options.backButton),
                     sl::Ref<sl::Button>(tuningPanel.backButton), sl::Ref<sl::Button>(store.backButton)};
  // The backup card lies over the settings panel, so its Close button goes to the very front of
  // the list.
  keys.backButtons.insert(keys.backButtons.begin(), sl::Ref<sl::Button>(options.backupCloseButton));
  keys.carousel = sl::Ref<Store>(store.store);
}

}  // namespace starlift
