/*
 * Fetches a board in two steps, draws it into a fixed set of row objects and hands a picked run to
 * the replay or to a race. Opening the panel or tapping a tab runs Load, whose first answer fills
 * shown_ and whose second adds the rows around the player. Show redraws from today_, shown_ and
 * picked_, so code that changes them has to call it afterwards. Loading and downloading both take
 * a new number from request_, and a callback holding an older number returns without touching the
 * panel.
 */
#include "frontend/BoardsPanel.h"

#include "boards/Boards.h"
#include "frontend/ButtonCaption.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "replay/DailyRun.h"
#include "replay/GhostSource.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayDirector.h"

namespace starlift {

namespace {
constexpr sl::Color32 kTabOn{255, 176, 46, 255};
constexpr sl::Color32 kTabOff{38, 58, 112, 235};
constexpr sl::Color32 kMine{255, 214, 90, 255};
constexpr sl::Color32 kOther{255, 255, 255, 255};

// Finds labels by object name anywhere under the row, hidden ones included, so a label renamed in
// the row silently stops being filled.
void SetLabel(sl::GameObject& row, const char* name, const std::string& text, sl::Color32 color) {
  for (sl::Text* label : row.GetComponentsInChildren<sl::Text>(true)) {
    if (label->gameObject().name != name) continue;
    label->text = text;
    label->color = color;
  }
}
}  // namespace

void BoardsPanel::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(status);
  SL_FIELD(worldTab);
  SL_FIELD(todayTab);
  SL_FIELD(watchButton);
  SL_FIELD(raceButton);
  SL_FIELD(tapSound);
  SL_FIELD(menu);
}

void BoardsPanel::RegisterOperations() {
  using Op = sl::Operations;
  Op::Register<BoardsPanel>("onWorldClick", &BoardsPanel::onWorldClick);
  Op::Register<BoardsPanel>("onTodayClick", &BoardsPanel::onTodayClick);
  Op::Register<BoardsPanel, int>("onRowClick", &BoardsPanel::onRowClick);
  Op::Register<BoardsPanel>("onWatchClick", &BoardsPanel::onWatchClick);
  Op::Register<BoardsPanel>("onRaceClick", &BoardsPanel::onRaceClick);
}

// Rows of `around` that the top already covers are recognised by rank alone. With ranks 1 to 10 in
// `top` and 9 to 13 in `around`, last is 10, so 9 and 10 are skipped and 11 to 13 are appended,
// which makes 13 rows, exactly kRows. An empty `top` gives last 0, which lets ranks from 1 up
// through.
std::vector<BoardRow> BoardsPanel::Merge(const std::vector<BoardRow>& top, const std::vector<BoardRow>& around) {
  std::vector<BoardRow> out = top;
  const int last = top.empty() ? 0 : top.back().rank;
  for (const BoardRow& row : around)
    if (row.rank > last && out.size() < kRows) out.push_back(row);
  return out;
}

void BoardsPanel::Say(const std::string& text) {
  if (sl::Text* s = status.Get()) s->text = text;
}

void BoardsPanel::Load() {
  const int request = ++request_;
  shown_.clear();
  picked_ = -1;
  // With no rows and no pick, this hides the old board and disables Watch and Race while the
  // answer is awaited.
  Show();
  Say("Loading\u2026");
  // Worked out once and carried into the callback, so both fetches ask for the same day even if
  // midnight passes between them.
  const std::string day = today_ ? DailySeed::Format(DailyRun::Today()) : "";
  const sl::Ref<BoardsPanel> self(this);
  Boards::FetchBoard(day, false, [self, request, day](const std::vector<BoardRow>& top, const std::string& error) {
    BoardsPanel* panel = self.Get();
    if (panel == nullptr || panel->request_ != request) return;
    if (!error.empty()) return panel->Say("Offline: the boards cannot be reached");
    panel->shown_ = top;
    panel->Say(top.empty() ? "No runs on this board yet" : "");
    panel->Show();
    if (sl::PlayerPrefs::GetString(PrefKeys::kPlayerId).empty()) return;
    Boards::FetchBoard(day, true, [self, request](const std::vector<BoardRow>& around, const std::string&) {
      BoardsPanel* p = self.Get();
      if (p == nullptr || p->request_ != request) return;
      // Merge adds at the end, so a row picked while this answer was on its way keeps its index.
      p->shown_ = Merge(p->shown_, around);
      p->Show();
    });
  });
}

void BoardsPanel::Show() {
  if (sl::Button* t = worldTab.Get()) t->GetComponent<sl::Image>()->color = today_ ? kTabOff : kTabOn;
  if (sl::Button* t = todayTab.Get()) t->GetComponent<sl::Image>()->color = today_ ? kTabOn : kTabOff;
  const std::string me = sl::PlayerPrefs::GetString(PrefKeys::kPlayerName);
  for (size_t i = 0; i < rows.size(); ++i) {
    sl::GameObject* row = rows[i].Get();
    if (row == nullptr) continue;
    row->SetActive(i < shown_.size());
    if (i >= shown_.size()) continue;
    const BoardRow& r = shown_[i];
    const sl::Color32 color = !me.empty() && r.name == me ? kMine : kOther;
    std::string rank = "#";
    rank += std::to_string(r.rank);
    SetLabel(*row, "Rank", rank, color);
    SetLabel(*row, "Name", r.name, color);
    SetLabel(*row, "Score", std::to_string(r.score), color);
    SetLabel(*row, "Model", r.model, color);
    for (sl::Image* image : row->GetComponentsInChildren<sl::Image>(true))
      if (image->gameObject().name == "Highlight") image->gameObject().SetActive(static_cast<int>(i) == picked_);
  }
  // Watch and Race need a pick that lies inside shown_; -1 stands for no pick.
  const bool picked = picked_ >= 0 && picked_ < static_cast<int>(shown_.size());
  for (const sl::Ref<sl::Button>& b : {watchButton, raceButton})
    if (sl::Button* button = b.Get()) button->interactable = picked;
}

void BoardsPanel::onWorldClick() {
  MenuSound::Play(tapSound);
  today_ = false;
  Load();
}

void BoardsPanel::onTodayClick() {
  MenuSound::Play(tapSound);
  today_ = true;
  Load();
}

void BoardsPanel::onRowClick(int index) {
  MenuSound::Play(tapSound);
  if (index < 0 || index >= static_cast<int>(shown_.size())) return;
  picked_ = index;
  Show();
}

void BoardsPanel::onWatchClick() {
  MenuSound::Play(tapSound);
  WithPickedRun(false);
}

void BoardsPanel::onRaceClick() {
  MenuSound::Play(tapSound);
  WithPickedRun(true);
}

void BoardsPanel::WithPickedRun(bool race) {
  if (picked_ < 0 || picked_ >= static_cast<int>(shown_.size())) return;
  const BoardRow row = shown_[static_cast<size_t>(picked_)];
  // The new number also drops a board answer still on its way, so it cannot redraw the rows during
  // the download.
  const int request = ++request_;
  Say("Downloading " + row.name + "'s run\u2026");
  const sl::Ref<BoardsPanel> self(this);
  const bool today = today_;
  Boards::FetchReplay(row.run, [self, request, race, today, row](const std::string& bytes, const std::string& error) {
    BoardsPanel* panel = self.Get();
    if (panel == nullptr || panel->request_ != request) return;
    if (!error.empty()) return panel->Say("Offline: the run cannot be downloaded");
    RecordingFile::Loaded loaded = RecordingFile::Decode(bytes, row.name + "'s run");
    if (!loaded.recording) return panel->Say(loaded.error);
    if (!race) {
      // Another version's run would not fly the same: the game says so instead.
      if (!loaded.replayable()) return panel->Say(loaded.error);
      ReplayDirector::Play(std::move(*loaded.recording), ReplayDirector::Purpose::Browse);
      return;
    }
    // Today's runs share today's corridor: the race is then the daily run itself.
    if (today && loaded.recording->daily == DailySeed::Format(DailyRun::Today())) DailyRun::Arm();
    // The ghost is set before onStartClick, which begins the way into the game scene. The
    // recording is moved from here, so its day had to be compared first.
    GhostSource::Race(std::move(*loaded.recording), row.name);
    if (MainMenu* m = panel->menu.Get()) m->onStartClick();
  });
}

}  // namespace starlift
