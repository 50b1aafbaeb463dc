/*
 * Turns the state of the latest run on the boards into one line of text and decides whether the
 * name offer appears. Start settles the offer first, because Update reads the button's active
 * state and leaves the line blank while the offer stands. Update then polls Boards::latest(), so a
 * rank or a refusal that arrives later reaches the screen without a callback. Accepting the offer
 * passes a static flag across the scene change to BoardsMenuEntry.
 */
#include "frontend/BoardsLine.h"

#include "shared/SceneIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace starlift {

void BoardsLine::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(line);
  SL_FIELD(offerButton);
}

void BoardsLine::RegisterOperations() { sl::Operations::Register<BoardsLine>("onOfferClick", &BoardsLine::onOfferClick); }

std::string BoardsLine::TextOf(const BoardsRunStatus& status) {
  using Stage = BoardsRunStatus::Stage;
  // Empty when no rank is known; world 12 and daily 3 in a daily run give "World rank: #12   Daily
  // rank: #3".
  auto ranks = [&status] {
    std::string text;
    if (status.worldRank) text = "World rank: #" + std::to_string(*status.worldRank);
    if (status.daily && status.dailyRank) text += (text.empty() ? "" : "   ") + ("Daily rank: #" + std::to_string(*status.dailyRank));
    return text;
  };
  switch (status.stage) {
    case Stage::None:
      return "";
    case Stage::Sending:
      return "Sending your run\u2026";
    case Stage::Verified:
      return ranks();
    case Stage::NotRanked: {
      const std::string text = ranks();
      return text.empty() ? "Your best run on the boards still stands" : text;
    }
    case Stage::Rejected:
      return "Not verified: " + status.reason;
    case Stage::Offline:
      return "Offline: your run will be sent later";
    case Stage::NameRefused:
      return "Name refused: " + status.reason;
  }
  return "";
}

void BoardsLine::Start() {
  // Offered once, to a player with no name yet, after a run that scored.
  const bool offer = Boards::configured() && !Boards::hasName() && Boards::latest().serial != 0 &&
                     Boards::latest().score > 0 && sl::PlayerPrefs::GetInt(PrefKeys::kBoardsOffered) == 0;
  // Stored when the offer appears, not when it is tapped, so an ignored offer does not return
  // after the next run.
  if (offer) sl::PlayerPrefs::SetInt(PrefKeys::kBoardsOffered, 1);
  if (sl::Button* button = offerButton.Get()) button->gameObject().SetActive(offer);
  Update();
}

void BoardsLine::Update() {
  sl::Text* text = line.Get();
  if (text == nullptr) return;
  const sl::Button* button = offerButton.Get();
  const bool offering = button != nullptr && button->gameObject().activeSelf();
  const std::string wanted = Boards::configured() && !offering ? TextOf(Boards::latest()) : "";
  if (text->text != wanted) text->text = wanted;
}

void BoardsLine::onOfferClick() {
  // Set before the load, since BoardsMenuEntry::Start reads it in the menu.
  openNameEntry = true;
  sl::SceneManager::LoadScene(SceneIndex::kMenu);
}

}  // namespace starlift
