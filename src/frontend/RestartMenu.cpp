/*
 * Fills the game-over panel from stored results and handles its three buttons. Start writes the
 * scores and the reason the run ended, then hands over to ShowRun for the new-best line, the coins
 * and the table of best runs. ShowSaveProblem goes first there and, after a failed save, takes
 * over the two lines ShowRun would fill. Hidden lines would leave gaps, so LowerHeadingInto and
 * CloseGapBelow shift their neighbours into them.
 */
#include "frontend/RestartMenu.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

#include "frontend/MenuSound.h"
#include "shared/SceneIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/GameOverSave.h"
#include "profile/PrefKeys.h"
#include "profile/RunEnd.h"
#include "profile/RunRecords.h"
#include "replay/ReplayDirector.h"

namespace starlift {

void RestartMenu::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(textScore);
  SL_FIELD(textBest);
  SL_FIELD(tapSound);
  SL_FIELD(watchReplayButton);
  SL_FIELD(textNewBest);
  SL_FIELD(textCoinsEarned);
  SL_FIELD(textReason);
  SL_FIELD(textHeading);
  sl::VisitList(v, "recordRows", recordRows);
  SL_FIELD(recordsTable);
}

void RestartMenu::RegisterOperations() {
  sl::Operations::Register<RestartMenu>("onRestartClick", &RestartMenu::onRestartClick);
  sl::Operations::Register<RestartMenu>("onMenuClick", &RestartMenu::onMenuClick);
  sl::Operations::Register<RestartMenu>("onWatchReplayClick", &RestartMenu::onWatchReplayClick);
}

void RestartMenu::Start() {
  if (sl::Text* score = textScore.Get())
    score->text = "You score: " + std::to_string(sl::PlayerPrefs::GetInt(PrefKeys::kScore));
  if (sl::Text* best = textBest.Get())
    best->text = "Best score: " + std::to_string(sl::PlayerPrefs::GetInt(PrefKeys::kBest));
  if (sl::Button* watch = watchReplayButton.Get()) watch->interactable = ReplayDirector::HasLast();
  if (sl::Text* reason = textReason.Get()) {
    reason->text = RunEnd::SentenceOf(RunEnd::Stored());
    const bool known = !reason->text.empty();
    reason->gameObject().SetActive(known);
    if (!known) LowerHeadingInto(*reason);
  }
  ShowRun();
}

namespace {
// Before the rank of the run just ended.
const std::string kMark = "\u25B6 ";
}  // namespace

void RestartMenu::ShowRun() {
  const std::optional<RunRecord> last = RunRecords::Last();
  // Has to come before the two labels below: when it returns true it has already set them, and
  // filling them again would replace the message with a coin count.
  const bool unsaved = ShowSaveProblem();
  if (sl::Text* label = textNewBest.Get(); label != nullptr && !unsaved) {
    const bool raised = last.has_value() && last->newBest;
    label->gameObject().SetActive(raised);
    if (!raised) {
      CloseGapBelow(*label);
    } else if (auto* animation = label->GetComponent<sl::Animation>()) {
      animation->Play("NewBestAnim");
    }
  }
  if (sl::Text* label = textCoinsEarned.Get(); label != nullptr && !unsaved) {
    label->gameObject().SetActive(last.has_value());
    if (last) label->text = std::string("+").append(std::to_string(last->coins)).append(last->coins == 1 ? " coin" : " coins");
  }

  // Asks for as many runs as the scene has rows. With 5 rows and 3 runs, rows 0 to 2 are filled
  // and rows 3 and 4 are switched off.
  const std::vector<RunRecord> best = RunRecords::Best(recordRows.size());
  if (sl::GameObject* table = recordsTable.Get()) table->SetActive(!best.empty());
  for (size_t i = 0; i < recordRows.size(); ++i) {
    sl::GameObject* row = recordRows[i].Get();
    if (row == nullptr) continue;
    row->SetActive(i < best.size());
    if (i >= best.size()) continue;
    const RunRecord& run = best[i];
    // Compared by the record's index and not by score, so an older run with an equal score is not
    // marked as well.
    const bool thisRun = last.has_value() && run.index == last->index;
    if (auto* highlight = row->GetComponentInChildren<sl::Image>(true)) highlight->gameObject().SetActive(thisRun);
    const std::vector<sl::Text*> cells = row->GetComponentsInChildren<sl::Text>();
    std::string rank = thisRun ? kMark : std::string();
    rank += std::to_string(i + 1);
    const std::string values[] = {rank, std::to_string(run.score),
                                  std::to_string(run.level), run.model, ShortDate(run.playedAt)};
    // Labels are filled by their order in the row, so the scene must keep them as rank, score,
    // level, model, date. The double bound lets a row have fewer or more labels than there are
    // values.
    for (size_t c = 0; c < cells.size() && c < std::size(values); ++c) {
      cells[c]->text = values[c];
      cells[c]->color = thisRun ? kMarkColor : sl::Color32{255, 255, 255, 255};
    }
  }
}

bool RestartMenu::ShowSaveProblem() {
  const std::string& problem = GameOverSave::LastSaveProblem();
  if (problem.empty()) return false;
  // Nothing of the run is shown as kept: no new best, no coins, the line says why.
  if (sl::Text* label = textNewBest.Get()) {
    label->gameObject().SetActive(false);
    CloseGapBelow(*label);
  }
  if (sl::Text* label = textCoinsEarned.Get()) {
    label->gameObject().SetActive(true);
    label->text = kSaveFailedText + problem;
    label->fontSize = 38.0f;
    label->color = kSaveFailedColor;
    if (auto* rect = label->GetComponent<sl::RectTransform>()) rect->sizeDelta.x = rect->wideSizeDelta.x = 1000.0f;
  }
  return true;
}

// For example, a heading centred at 100 with height 80 ends at 140, and a reason centred at 170
// with height 40 ends at 190, so the heading moves down by 50. The floor of 0 keeps a heading that
// already reaches lower from moving up.
void RestartMenu::LowerHeadingInto(const sl::Text& reason) {
  sl::RectTransform* heading = textHeading ? textHeading->GetComponent<sl::RectTransform>() : nullptr;
  const auto* line = reason.GetComponent<sl::RectTransform>();
  if (heading == nullptr || line == nullptr) return;
  // Both are centred on their positions; canvas y grows downwards.
  const float headingBottom = heading->anchoredPosition.y + heading->sizeDelta.y * 0.5f;
  const float reasonBottom = line->anchoredPosition.y + line->sizeDelta.y * 0.5f;
  heading->MoveBy(sl::Vector2(0.0f, std::max(reasonBottom - headingBottom, 0.0f)));
}

void RestartMenu::CloseGapBelow(const sl::Text& hidden) {
  // Both a run without a new best and a failed save lead here. The flag is set before the
  // rectangles are looked up, so a scene that lacks them is not tried again either.
  if (gapClosed) return;
  gapClosed = true;
  const auto* line = hidden.GetComponent<sl::RectTransform>();
  sl::RectTransform* coins = textCoinsEarned ? textCoinsEarned->GetComponent<sl::RectTransform>() : nullptr;
  if (line == nullptr || coins == nullptr) return;
  // The coins take the hidden line's place; the table follows them up by as much.
  const float lift = coins->anchoredPosition.y - line->anchoredPosition.y;
  // With the hidden line at y 250 and the coins at y 300, lift is 50 and both moves are by -50. It
  // is measured before the coins move, because afterwards the difference would be 0 and the table
  // would stay behind.
  coins->MoveBy(sl::Vector2(0.0f, -lift));
  if (sl::GameObject* table = recordsTable.Get())
    if (auto* rect = table->GetComponent<sl::RectTransform>()) rect->MoveBy(sl::Vector2(0.0f, -lift));
}

// Reads "2025-06-12 18:30" as 2025, '-', 6, '-', 12, ignores the rest and returns "12 Jun 2025". A
// failed read, another separator or a month or day out of range gives the text back unchanged; the
// day is checked against 31 whatever the month.
std::string RestartMenu::ShortDate(const std::string& playedAt) {
  int year = 0, month = 0, day = 0;
  char dash1 = 0, dash2 = 0;
  std::istringstream in(playedAt);
  in >> year >> dash1 >> month >> dash2 >> day;
  // The text is the record's own local time: shown as it is, with no zone to convert from.
  if (!in || dash1 != '-' || dash2 != '-' || month < 1 || month > 12 || day < 1 || day > 31) return playedAt;
  std::tm date{};
  date.tm_mon = month - 1;
  std::ostringstream out;
  out.imbue(std::locale::classic());  // English month names whatever the player's locale
  out << day << ' ' << std::put_time(&date, "%b") << ' ' << year;
  return out.str();
}

void RestartMenu::onRestartClick() {
  MenuSound::Play(tapSound);
  sl::SceneManager::LoadScene(SceneIndex::kGame);
}

void RestartMenu::onWatchReplayClick() {
  MenuSound::Play(tapSound);
  ReplayDirector::WatchLast();
}

void RestartMenu::onMenuClick() {
  MenuSound::Play(tapSound);
  sl::SceneManager::LoadScene(SceneIndex::kMenu);
}

}  // namespace starlift
