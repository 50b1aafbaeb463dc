/*
 * Builds the tuning panel around the Settings component, which sits on the panel object itself.
 * One table drives the attribute rows: the loop makes a row's label, level segments, next-upgrade
 * text and button, then stores them in Settings through the table's member pointers and in
 * TuningRowDetails. CentreColumn follows once all widgets have their wide placements, and the
 * panel is returned inactive.
 */
#include "content/TuningPanelUi.h"

#include <string>

#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuSounds.h"
#include "content/Widgets.h"
#include "frontend/Settings.h"
#include "frontend/TuningRowDetails.h"
#include "platform/audio/AudioSource.h"

namespace starlift {

namespace {
using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

constexpr sl::Color32 kBackdrop{6, 9, 26, 255};
constexpr sl::Color32 kRowColor{20, 28, 62, 220};
constexpr sl::Color32 kUpgradeColor{24, 32, 70, 245};

// Ties a row's name and caption to the Settings members it fills. Pointers to members let one loop
// body serve all rows; a further attribute needs two references and a click handler in Settings
// plus a line in the table.
struct Row {
  const char* name;
  const char* caption;
  sl::Ref<sl::Text> Settings::*label;
  sl::Ref<sl::Button> Settings::*button;
  void (Settings::*onClick)();
};
}  // namespace

TuningPanelUi::Parts TuningPanelUi::Build(sl::GameObject& canvas) {
  sl::GameObject& panel = W::Backdrop(canvas, "TuningPanel", kBackdrop).gameObject();
  auto& settings = panel.AddComponent<Settings>();
  settings.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, GameSounds::kTap));
  settings.buySound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, MenuSounds::kBuy));
  settings.failSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, MenuSounds::kFail));

  settings.textCoins = sl::Ref<sl::Text>(W::Label(panel, "CoinsLabel", "Coins: 0", 54.0f, TextAlign::UpperLeft,
                                                  Vector2(0.0f), Vector2(W::kEdge), Vector2(560.0f, 76.0f), true));
  sl::Text& title = W::Label(panel, "Title", "Tuning", 84.0f, TextAlign::MiddleCenter, Vector2(0.5f, 0.0f),
                             Vector2(0.0f, 150.0f), Vector2(900.0f, 110.0f), true);
  sl::Image& picture = W::Panel(panel, "RocketPicture", Vector2(0.5f, 0.0f), Vector2(0.0f, 270.0f),
                                Vector2(440.0f, 619.0f), {255, 255, 255, 255}, 28.0f);
  settings.rocketImgPanel = sl::Ref<sl::GameObject>(picture.gameObject());

  const Row rows[] = {
      {"Speed", "Speed: ", &Settings::speedText, &Settings::btnSpeed, &Settings::onSpeedClick},
      {"Fuel", "Fuel Consumption: ", &Settings::fuelText, &Settings::btnFuel, &Settings::onFuelClick},
      {"Control", "Control: ", &Settings::controlText, &Settings::btnControl, &Settings::onControlClick},
      {"Resource", "Resource Time: ", &Settings::resourceText, &Settings::btnResource, &Settings::onResourceClick},
  };
  auto& details = panel.AddComponent<TuningRowDetails>();
  details.shop = sl::Ref<Settings>(settings);
  // A wide window: the picture on the left under the coins, the title and the rows on the
  // right.
  W::Wide(title, Vector2(1425.0f, 103.0f));
  W::Wide(picture, Vector2(490.0f, 480.0f));
  // Takes the point (0, 930) of the tall layout to (465, 180) from the top centre and shrinks
  // distances from it to 0.9, so the row step of 185 becomes 166.5. The 465 matches the title's
  // 1425 - 960.
  const W::Fold rowsOnTheRight{Vector2(0.0f, 930.0f), Vector2(465.0f, 180.0f), 0.9f};
  float y = 930.0f;
  for (const Row& row : rows) {
    sl::Image& back = W::Panel(panel, std::string(row.name) + "Row", Vector2(0.5f, 0.0f), Vector2(0.0f, y),
                               Vector2(984.0f, 170.0f), kRowColor, 32.0f);
    // Must run before CentreColumn: the fold reads the row's anchor and position, and CentreColumn
    // rewrites both.
    rowsOnTheRight(back);
    back.raycastTarget = false;
    // The shop's label on top; under it the bar of the three levels and the next upgrade.
    sl::Text& label = W::Label(back.gameObject(), "Label", row.caption, 44.0f, TextAlign::MiddleLeft,
                               Vector2(0.0f, 0.5f), Vector2(36.0f, -32.0f), Vector2(620.0f, 70.0f), true);
    label.wrap = false;
    TuningRowDetails::Row shown;
    for (int k = 0; k < Settings::kMaxLevel; ++k) {
      // Segments 64 wide at steps of 74 sit at x offsets 36, 110 and 184, with gaps of 10.
      sl::Image& segment = W::Panel(back.gameObject(), "Level" + std::to_string(k + 1), Vector2(0.0f, 0.5f),
                                    Vector2(36.0f + 74.0f * static_cast<float>(k), 36.0f), Vector2(64.0f, 18.0f),
                                    TuningRowDetails::kEmpty, 9.0f);
      segment.raycastTarget = false;
      shown.segments.emplace_back(segment);
    }
    // The 3 is the segment count: the offset is 36 + 222 + 16 = 274, past the last segment. Change
    // it together with Settings::kMaxLevel.
    sl::Text& next = W::Label(back.gameObject(), "Next", "", 36.0f, TextAlign::MiddleLeft, Vector2(0.0f, 0.5f),
                              Vector2(36.0f + 74.0f * 3.0f + 16.0f, 36.0f), Vector2(360.0f, 56.0f), true);
    next.color = {190, 206, 255, 255};
    next.wrap = false;
    shown.next = sl::Ref<sl::Text>(next);
    details.rows.push_back(std::move(shown));
    settings.*(row.label) = sl::Ref<sl::Text>(label);
    sl::Button& button = W::MakeButton(back.gameObject(), "UpgradeButton", "", Vector2(1.0f, 0.5f),
                                       Vector2(-15.0f, 0.0f), Vector2(300.0f, 140.0f), kUpgradeColor);
    settings.*(row.button) = sl::Ref<sl::Button>(button);
    ButtonWiring::OnClick(button, settings, row.onClick);
    // Rows are 170 high, so 15 units stay free between them: y runs 930, 1115, 1300, 1485.
    y += 185.0f;
  }

  sl::Button& back = W::MakeButton(panel, "BackButton", "Back", Vector2(0.5f, 1.0f), Vector2(0.0f, -W::kEdge),
                                   Vector2(420.0f, 140.0f), W::kButtonColor);
  // Sits under the picture, which is 619 high around y 480 and ends at 789.5; this button, 140
  // high around 900, begins at 830.
  W::Wide(back, Vector2(490.0f, 900.0f));
  W::CentreColumn(panel);
  ButtonWiring::OnClick(back, settings, &Settings::onBackClick);
  panel.SetActive(false);
  return Parts{&settings, &back};
}

}  // namespace starlift
