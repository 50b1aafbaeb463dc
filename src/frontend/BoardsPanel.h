#pragma once
// The boards panel of the menu: the world board or today's, its top ten and the player's
// own row with the rows next to it. A tapped row is picked; "Watch" downloads that run's
// recording and plays it through the game, "Race" flies the next run beside its ghost
// (today's runs on today's corridor).
#include <string>
#include <vector>

#include "boards/BoardRow.h"
#include "frontend/MainMenu.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace sl

namespace starlift {

class BoardsPanel : public sl::Component {
  SL_COMPONENT(BoardsPanel)
 public:
  /// Rows the panel has room for: the top ten, a gap, the player's row and its neighbours.
  static constexpr size_t kRows = 13;

  void Reflect(sl::FieldVisitor& v) override;
  static void RegisterOperations();

  /// Each time the panel opens: the board last looked at, read again.
  void OnEnable() override { Load(); }

  void onWorldClick();
  void onTodayClick();
  void onRowClick(int index);
  void onWatchClick();
  void onRaceClick();

  /// The rows to show: `top` then those of `around` below the top's last rank.
  static std::vector<BoardRow> Merge(const std::vector<BoardRow>& top, const std::vector<BoardRow>& around);
  const std::vector<BoardRow>& shown() const { return shown_; }

  sl::Ref<sl::Text> status;
  sl::Ref<sl::Button> worldTab;
  sl::Ref<sl::Button> todayTab;
  sl::Ref<sl::Button> watchButton;
  sl::Ref<sl::Button> raceButton;
  sl::Ref<sl::AudioSource> tapSound;
  sl::Ref<MainMenu> menu;
  /// Each row: a highlight image and the labels Rank, Name, Score, Model.
  std::vector<sl::Ref<sl::GameObject>> rows;

 private:
  void Load();
  void Show();
  /// Downloads the picked row's run, then `use` it.
  void WithPickedRun(bool race);
  void Say(const std::string& text);

  bool today_ = false;
  std::vector<BoardRow> shown_;
  int picked_ = -1;
  /// Answers to an older request than this are dropped.
  int request_ = 0;
};

}  // namespace starlift
