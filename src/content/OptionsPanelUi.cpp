/*
 * Builds the settings panel: sound and joystick controls, switches, the progress buttons and the
 * row for the boards name, with two cards that lie over them. Small helpers make the repeated
 * pieces, and Build places them, gives the OptionsMenu component references to them and connects
 * their events to its handlers. The panel's list of children also serves as the layout's index:
 * what is added between two recorded sizes belongs to one column, so the order of creation decides
 * where a widget goes in a wide window.
 */
#include "content/OptionsPanelUi.h"

#include <string>

#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuSounds.h"
#include "content/Widgets.h"
#include "frontend/BoardsMenuEntry.h"
#include "frontend/OptionsMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "profile/JoystickSettings.h"
#include "profile/SoundLevels.h"

namespace starlift {

namespace {

using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

constexpr sl::Color32 kBackdrop{6, 9, 26, 255};
constexpr sl::Color32 kStepColor{24, 32, 70, 245};
constexpr sl::Color32 kResetColor{150, 28, 36, 240};
constexpr sl::Color32 kSection{150, 164, 210, 255};
constexpr Vector2 kTop{0.5f, 0.0f};
// The full 1080 units less the edge margin on both sides.
constexpr float kRowWidth = 1080.0f - 2.0f * W::kEdge;
// Used for the square "-" and "+" buttons and also for the height of the slider's hit box, so a
// row is equally easy to hit along its length.
constexpr float kStepSize = 140.0f;
// The handle overhangs the track by its radius at either end: room is left for it.
constexpr float kSliderWidth = 560.0f;

/// A slider the width of a finger's reach: a clear hit box around a thin track, its fill
/// and a round handle.
sl::Slider& MakeSlider(sl::GameObject& parent, const char* name, float y, float lo, float hi) {
  // Fully transparent, yet it is the part that takes the touches: the track is only 30 units high,
  // too thin for a finger.
  sl::Image& hit = W::Panel(parent, name, kTop, Vector2(0.0f, y), Vector2(kSliderWidth, kStepSize), {0, 0, 0, 0});
  sl::GameObject& go = hit.gameObject();
  sl::Image& track = W::Panel(go, "Track", Vector2(0.5f), Vector2(0.0f), Vector2(kSliderWidth, 30.0f),
                              {200, 220, 255, 60}, 15.0f);
  // The track, the fill and the handle leave touches alone, so that a drag reaches the hit box,
  // which carries the Slider.
  track.raycastTarget = false;
  // Starts with no width at the track's left end; the slider gets its rectangle below and sizes it
  // from the value.
  sl::Image& fill = W::Panel(track.gameObject(), "Fill", Vector2(0.0f, 0.5f), Vector2(0.0f), Vector2(0.0f, 30.0f),
                             W::kAccent, 15.0f);
  fill.raycastTarget = false;
  sl::Image& handle = W::Panel(track.gameObject(), "Handle", Vector2(0.0f, 0.5f), Vector2(0.0f), Vector2(84.0f),
                               {245, 248, 255, 255}, 42.0f);
  handle.raycastTarget = false;
  handle.gameObject().GetComponent<sl::RectTransform>()->pivot = Vector2(0.5f);  // centred on the value
  // Sits on the hit box and not on the track, because the hit box is what receives the drag.
  auto& slider = go.AddComponent<sl::Slider>();
  slider.minValue = lo;
  slider.maxValue = hi;
  // The "-" and "+" buttons and the slider work on the same whole steps.
  slider.wholeNumbers = true;
  slider.fillRect = fill.gameObject().GetComponent<sl::RectTransform>();
  slider.handleRect = handle.gameObject().GetComponent<sl::RectTransform>();
  return slider;
}

/// A labelled row: the label above, then "-", the slider and "+".
struct SliderRow {
  sl::Text* label;
  sl::Slider* slider;
  sl::Button* down;
  sl::Button* up;
};
// Lays out one row from the y of its label. The object names are made from the given name, so
// "Music" yields "MusicLabel", "MusicDown", "MusicSlider" and "MusicUp"; a name must therefore be
// used once per panel.
SliderRow MakeSliderRow(sl::GameObject& panel, const char* name, float y, float lo, float hi) {
  SliderRow row{};
  // The text stays empty here, since OptionsMenu receives the label and fills it.
  row.label = &W::Label(panel, std::string(name) + "Label", "", 48.0f, TextAlign::MiddleLeft, kTop,
                        Vector2(0.0f, y), Vector2(kRowWidth, 70.0f), true);
  // The controls sit 75 units under the label's y: the music row at 235 has its slider at 310.
  const float rowY = y + 75.0f;
  // Half the row less half a button, which puts the outer edges of "-" and "+" flush with the ends
  // of the row.
  const float side = kRowWidth * 0.5f - kStepSize * 0.5f;
  row.down = &W::MakeButton(panel, std::string(name) + "Down", "-", kTop, Vector2(-side, rowY),
                            Vector2(kStepSize), kStepColor);
  row.slider = &MakeSlider(panel, (std::string(name) + "Slider").c_str(), rowY, lo, hi);
  row.up = &W::MakeButton(panel, std::string(name) + "Up", "+", kTop, Vector2(side, rowY), Vector2(kStepSize),
                          kStepColor);
  return row;
}

// A heading in a dimmer colour and a smaller size than the row labels, so the groups stand out
// without competing with them.
void Section(sl::GameObject& panel, const char* name, const char* text, float y) {
  W::Label(panel, name, text, 40.0f, TextAlign::MiddleLeft, kTop, Vector2(0.0f, y), Vector2(kRowWidth, 56.0f))
      .color = kSection;
}

template <class Fn>
void OnValue(sl::Slider& slider, OptionsMenu& options, Fn fn) {
  // The listener holds a Ref and looks the component up at each event, so a slider that outlives
  // its OptionsMenu does nothing instead of calling into a dead object.
  slider.onValueChanged.Add([ref = sl::Ref<OptionsMenu>(&options), fn](float value) {
    if (OptionsMenu* o = ref.Get()) (o->*fn)(value);
  });
}
template <class Fn>
void OnRelease(sl::Slider& slider, OptionsMenu& options, Fn fn) {
  // Same guard as in OnValue. The released value is dropped, as these handlers take no argument.
  slider.onRelease.Add([ref = sl::Ref<OptionsMenu>(&options), fn](float) {
    if (OptionsMenu* o = ref.Get()) (o->*fn)();
  });
}

/// A wide window has no room to spare under a card: it and what it holds go up to the middle.
void CentreCardWhenWide(sl::GameObject& dim) {
  // One fold for everything, so the card, its texts and its buttons keep their distances to each
  // other.
  const W::Fold up{Vector2(0.0f), Vector2(0.0f, -60.0f)};
  // Goes over the children present at the time of the call, so it has to run after the card is
  // filled. Only direct children are moved; what hangs under them follows its parent.
  for (auto& part : dim.children())
    if (auto* rect = part->GetComponent<sl::RectTransform>()) up(*rect);
}

/// "Reset all progress?" over the whole panel, with Reset and Cancel.
sl::GameObject& Confirmation(sl::GameObject& panel, OptionsMenu& options, sl::Button*& cancelOut) {
  // The dimmed backdrop covers the whole panel, so the settings behind the question cannot be
  // pressed while it is open.
  sl::Image& dim = W::Backdrop(panel, "ConfirmPanel", {0, 0, 0, 190});
  sl::GameObject& confirm = dim.gameObject();
  W::Panel(confirm, "Card", Vector2(0.5f), Vector2(0.0f, 100.0f), Vector2(940.0f, 640.0f), {16, 22, 52, 250}, 48.0f)
      .raycastTarget = false;
  W::Label(confirm, "Question", "Reset all progress?", 66.0f, TextAlign::MiddleCenter, Vector2(0.5f),
           Vector2(0.0f, -110.0f), Vector2(880.0f, 100.0f), true);
  W::Label(confirm, "Warning", "Coins, bought rockets, tuning and run records will be lost.", 42.0f,
           TextAlign::MiddleCenter, Vector2(0.5f), Vector2(0.0f, 20.0f), Vector2(820.0f, 130.0f))
      .color = {220, 226, 245, 255};
  sl::Button& yes = W::MakeButton(confirm, "ResetConfirmButton", "Reset", Vector2(0.5f), Vector2(-220.0f, 250.0f),
                                  Vector2(380.0f, 150.0f), kResetColor);
  sl::Button& no = W::MakeButton(confirm, "ResetCancelButton", "Cancel", Vector2(0.5f), Vector2(220.0f, 250.0f),
                                 Vector2(380.0f, 150.0f), W::kButtonColor);
  ButtonWiring::OnClick(yes, options, &OptionsMenu::onResetConfirmClick);
  ButtonWiring::OnClick(no, options, &OptionsMenu::onResetCancelClick);
  CentreCardWhenWide(confirm);
  // OptionsMenu gets the whole overlay, dimming included, and not just the card, so one switch
  // shows or hides it all.
  options.confirmPanel = sl::Ref<sl::GameObject>(confirm);
  // Passed out so that the menu can list this button among those that go back.
  cancelOut = &no;
  // Off until the reset button asks for it.
  confirm.SetActive(false);
  return confirm;
}

/// Where a backup went, what a restore would replace or why it cannot: a message over the
/// panel with "Restore" (only while a sound backup waits) and "Close".
sl::Button& BackupCard(sl::GameObject& panel, OptionsMenu& options) {
  sl::Image& dim = W::Backdrop(panel, "BackupCard", {0, 0, 0, 190});
  sl::GameObject& card = dim.gameObject();
  W::Panel(card, "Card", Vector2(0.5f), Vector2(0.0f, 100.0f), Vector2(940.0f, 640.0f), {16, 22, 52, 250}, 48.0f)
      .raycastTarget = false;
  // One tall text box for messages of any kind, from a short notice to several lines; it starts
  // empty and is filled through backupMessage.
  sl::Text& message = W::Label(card, "Message", "", 42.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                               Vector2(0.0f, -40.0f), Vector2(860.0f, 380.0f));
  message.color = {220, 226, 245, 255};
  sl::Button& yes = W::MakeButton(card, "RestoreConfirmButton", "Restore", Vector2(0.5f), Vector2(-220.0f, 250.0f),
                                  Vector2(380.0f, 150.0f), kResetColor);
  sl::Button& close = W::MakeButton(card, "BackupCloseButton", "Close", Vector2(0.5f), Vector2(220.0f, 250.0f),
                                    Vector2(380.0f, 150.0f), W::kButtonColor);
  ButtonWiring::OnClick(yes, options, &OptionsMenu::onRestoreConfirmClick);
  ButtonWiring::OnClick(close, options, &OptionsMenu::onBackupCloseClick);
  CentreCardWhenWide(card);
  options.backupCard = sl::Ref<sl::GameObject>(card);
  options.backupMessage = sl::Ref<sl::Text>(message);
  // Kept as a game object and apart from the card, because "Restore" is shown or hidden by itself
  // while the message and "Close" stay.
  options.restoreConfirmButton = sl::Ref<sl::GameObject>(yes.gameObject());
  card.SetActive(false);
  // The caller gets Close and not the card, since the card is already known to OptionsMenu.
  return close;
}

}  // namespace

// The order of the steps in here is part of the layout: left column, right column, Back, and the
// two cards last.
OptionsPanelUi::Parts OptionsPanelUi::Build(sl::GameObject& canvas) {
  Parts parts;
  sl::Image& backdrop = W::Backdrop(canvas, "SettingsPanel", kBackdrop);
  sl::GameObject& panel = backdrop.gameObject();
  parts.panel = &panel;
  auto& options = panel.AddComponent<OptionsMenu>();
  parts.options = &options;
  // Three audio sources on the panel: the tap of its buttons, a coin as a sample for the effects
  // level and the game's loop as a sample for the music level.
  options.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, GameSounds::kTap));
  options.effectSample = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, GameSounds::kCoin));
  sl::AudioSource& music = MenuSounds::Attach(panel, GameSounds::kLoop);
  // Puts the loop under the music level, so that the sample answers to the music slider.
  music.group = sl::AudioGroup::Music;
  music.volume = 0.45f;  // as loud as in a run
  options.musicSample = sl::Ref<sl::AudioSource>(music);

  sl::Text& title = W::Label(panel, "Title", "Settings", 84.0f, TextAlign::MiddleCenter, kTop, Vector2(0.0f, 70.0f),
                             Vector2(900.0f, 110.0f), true);

  Section(panel, "SoundSection", "Sound", 182.0f);
  // The trailing underscore keeps this row apart from the audio source called music above. The
  // music and effects rows share one range.
  const SliderRow music_ = MakeSliderRow(panel, "Music", 235.0f, SoundLevels::kMin, SoundLevels::kMax);
  const SliderRow effects = MakeSliderRow(panel, "Effects", 455.0f, SoundLevels::kMin, SoundLevels::kMax);
  Section(panel, "ControlsSection", "Controls", 675.0f);
  W::Label(panel, "SideLabel", "Joystick side", 48.0f, TextAlign::MiddleLeft, kTop, Vector2(0.0f, 770.0f),
           Vector2(kRowWidth, 70.0f), true);
  sl::Button& side = W::MakeButton(panel, "SideButton", "Left", kTop, Vector2(kRowWidth * 0.5f - 190.0f, 735.0f),
                                   Vector2(380.0f, 140.0f), W::kButtonColor);
  const SliderRow size = MakeSliderRow(panel, "Size", 880.0f, JoystickSettings::kMinSize, JoystickSettings::kMaxSize);

  // Index of the first child of the right column. Whatever is added to the panel before this line
  // counts as left, whatever comes after it as right, so a new row has to be created on the proper
  // side.
  const size_t rightColumn = panel.children().size();
  W::Label(panel, "GhostLabel", "Ghost of the best run", 48.0f, TextAlign::MiddleLeft, kTop,
           Vector2(0.0f, 1120.0f), Vector2(kRowWidth, 70.0f), true);
  sl::Button& ghost = W::MakeButton(panel, "GhostButton", "On", kTop, Vector2(kRowWidth * 0.5f - 190.0f, 1100.0f),
                                    Vector2(380.0f, 110.0f), W::kButtonColor);
  W::Label(panel, "VibrationLabel", "Vibration", 48.0f, TextAlign::MiddleLeft, kTop, Vector2(0.0f, 1235.0f),
           Vector2(kRowWidth, 70.0f), true);
  sl::Button& vibration = W::MakeButton(panel, "VibrationButton", "On", kTop,
                                        Vector2(kRowWidth * 0.5f - 190.0f, 1215.0f), Vector2(380.0f, 110.0f),
                                        W::kButtonColor);

  // The four buttons form a grid: centres at -245 and 245 and a width of 470 leave 20 units
  // between the columns, from -10 to 10.
  sl::Button& hints = W::MakeButton(panel, "HintsButton", "Show the hints again", kTop, Vector2(-245.0f, 1335.0f),
                                    Vector2(470.0f, 120.0f), W::kButtonColor);
  sl::Button& reset = W::MakeButton(panel, "ResetButton", "Reset progress", kTop, Vector2(245.0f, 1335.0f),
                                    Vector2(470.0f, 120.0f), kResetColor);
  sl::Button& backup = W::MakeButton(panel, "BackupButton", "Back up progress", kTop, Vector2(-245.0f, 1462.0f),
                                     Vector2(470.0f, 110.0f), W::kButtonColor);
  sl::Button& restore = W::MakeButton(panel, "RestoreButton", "Restore from a backup", kTop,
                                      Vector2(245.0f, 1462.0f), Vector2(470.0f, 110.0f), W::kButtonColor);
  // The name on the boards; the row shows only while there are boards.
  sl::Text& nameLabel = W::Label(panel, "BoardsNameLabel", "Name on the boards", 48.0f, TextAlign::MiddleLeft, kTop,
                                 Vector2(0.0f, 1607.0f), Vector2(kRowWidth, 70.0f), true);
  sl::Button& name = W::MakeButton(panel, "BoardsNameButton", "Pick a name", kTop,
                                   Vector2(kRowWidth * 0.5f - 190.0f, 1587.0f), Vector2(380.0f, 110.0f), W::kButtonColor);
  // The component sits on the button's object and holds the label too, so that the two parts of
  // the row appear and disappear together.
  auto& nameRow = name.gameObject().AddComponent<BoardsNameRow>();
  nameRow.button = sl::Ref<sl::Button>(name);
  nameRow.label = sl::Ref<sl::GameObject>(nameLabel.gameObject());
  parts.nameButton = &name;
  // Taken before Back is created, which keeps Back out of both columns; it has a wide placement of
  // its own below.
  const size_t columnsEnd = panel.children().size();
  sl::Button& back = W::MakeButton(panel, "BackButton", "Back", Vector2(0.5f, 1.0f), Vector2(0.0f, -W::kEdge),
                                   Vector2(420.0f, 140.0f), W::kButtonColor);
  parts.backButton = &back;

  // A wide window: the sound and the stick on the left, the switches and the progress on
  // the right with Back under them.
  W::Fold{Vector2(0.0f, 70.0f), Vector2(0.0f, W::kEdge)}(title);
  // The columns start from 182, the y of the first heading, and from 1100, that of the ghost
  // button. Both go to 200 in a wide window, so their tops line up, and both shrink to 0.87 to fit
  // its height. Moving the first row of a column means changing its starting point here.
  const W::Fold left{Vector2(0.0f, 182.0f), Vector2(-470.0f, 200.0f), 0.87f};
  const W::Fold right{Vector2(0.0f, 1100.0f), Vector2(470.0f, 200.0f), 0.87f};
  // The title is a child as well but has its own fold above, so it is skipped by its address. A
  // child without a rectangle is passed over.
  for (size_t i = 0; i < columnsEnd; ++i) {
    sl::GameObject& part = *panel.children()[i];
    if (auto* rect = part.GetComponent<sl::RectTransform>(); rect != nullptr && &part != &title.gameObject())
      (i < rightColumn ? left : right)(*rect);
  }
  W::Wide(back, Vector2(1430.0f, 820.0f));

  // From here on OptionsMenu is given the widgets it reads and writes. They are held as Refs,
  // while the local rows are gone once Build returns.
  options.musicSlider = sl::Ref<sl::Slider>(music_.slider);
  options.effectsSlider = sl::Ref<sl::Slider>(effects.slider);
  options.sizeSlider = sl::Ref<sl::Slider>(size.slider);
  options.musicLabel = sl::Ref<sl::Text>(music_.label);
  options.effectsLabel = sl::Ref<sl::Text>(effects.label);
  options.sizeLabel = sl::Ref<sl::Text>(size.label);
  options.sideButton = sl::Ref<sl::Button>(side);
  options.ghostButton = sl::Ref<sl::Button>(ghost);
  options.vibrationButton = sl::Ref<sl::Button>(vibration);
  options.hintsButton = sl::Ref<sl::Button>(hints);
  options.resetButton = sl::Ref<sl::Button>(reset);
  options.backupButton = sl::Ref<sl::Button>(backup);
  options.restoreButton = sl::Ref<sl::Button>(restore);

  // Dragging reports each new value through these handlers. The music and effects sliders also
  // report the release; the size slider has no sample to play and so needs none.
  OnValue(*music_.slider, options, &OptionsMenu::onMusicChanged);
  OnValue(*effects.slider, options, &OptionsMenu::onEffectsChanged);
  OnValue(*size.slider, options, &OptionsMenu::onSizeChanged);
  OnRelease(*music_.slider, options, &OptionsMenu::onMusicReleased);
  OnRelease(*effects.slider, options, &OptionsMenu::onEffectsReleased);
  // The step buttons go to handlers of their own and do not touch the sliders directly, which
  // leaves the size of a step and its limits to OptionsMenu.
  ButtonWiring::OnClick(*music_.down, options, &OptionsMenu::onMusicDown);
  ButtonWiring::OnClick(*music_.up, options, &OptionsMenu::onMusicUp);
  ButtonWiring::OnClick(*effects.down, options, &OptionsMenu::onEffectsDown);
  ButtonWiring::OnClick(*effects.up, options, &OptionsMenu::onEffectsUp);
  ButtonWiring::OnClick(*size.down, options, &OptionsMenu::onSizeDown);
  ButtonWiring::OnClick(*size.up, options, &OptionsMenu::onSizeUp);
  ButtonWiring::OnClick(side, options, &OptionsMenu::onSideClick);
  ButtonWiring::OnClick(ghost, options, &OptionsMenu::onGhostClick);
  ButtonWiring::OnClick(vibration, options, &OptionsMenu::onVibrationClick);
  ButtonWiring::OnClick(hints, options, &OptionsMenu::onHintsClick);
  ButtonWiring::OnClick(reset, options, &OptionsMenu::onResetClick);
  ButtonWiring::OnClick(backup, options, &OptionsMenu::onBackupClick);
  ButtonWiring::OnClick(restore, options, &OptionsMenu::onRestoreClick);
  ButtonWiring::OnClick(back, options, &OptionsMenu::onBackClick);
  // A second listener on Back: the component's handler is wired above, and this one hides the
  // panel.
  ButtonWiring::OnClickDo(back, panel, [](sl::GameObject& p) { p.SetActive(false); });

  // Runs before the two cards exist, and so does the loop over the columns, so neither card is
  // treated as a row of the panel. They are also the last children added, over the settings they
  // cover.
  W::CentreColumn(panel);
  // Fills parts.cancelButton through its reference parameter; the returned card is not needed
  // here.
  Confirmation(panel, options, parts.cancelButton);
  parts.backupCloseButton = &BackupCard(panel, options);
  // The panel is hidden at the end, with its cards already off, so opening it later shows the
  // settings alone.
  panel.SetActive(false);
  return parts;
}

}  // namespace starlift
