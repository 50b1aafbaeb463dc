#pragma once
// Controller of the game-over scene: shows the last run's score and the best score, and
// offers a new run, a replay of the run just played, or the main menu. Beside them: "New best!" when the run raised "Best",
// the coins the run earned (or why the run could not be saved), and the player's five best
// runs with this one marked.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace sl

namespace starlift {

class RestartMenu : public sl::Component {
  SL_COMPONENT(RestartMenu)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// "You score: {0}" and "Best score: {0}" from the stored values (0 when absent), then
  /// ShowRun.
  void Start() override;
  /// The last recorded run's "New best!" and coins, and the table of the best runs; without
  /// a new best the lines under it move up into its place.
  void ShowRun();
  /// When the run's save did not reach the file: "New best!" hidden and, where the coins
  /// would show, "Could not save this run: {0}" with the reason. True when it did so.
  bool ShowSaveProblem();
  /// "12 Jun 2025" from a record's "2025-06-12 ..." (the text itself when it is not a date).
  static std::string ShortDate(const std::string& playedAt);
  void onRestartClick();
  void onMenuClick();
  /// Plays the run just played back through the game, then comes back here.
  void onWatchReplayClick();

  // --- fields ---
  sl::Ref<sl::Text> textScore;
  sl::Ref<sl::Text> textBest;
  sl::Ref<sl::AudioSource> tapSound;
  /// Taps only while there is a recording to watch.
  sl::Ref<sl::Button> watchReplayButton;

  /// "New best!", shown only when the run raised "Best" (clip "NewBestAnim" when it has one).
  sl::Ref<sl::Text> textNewBest;
  /// "+{0} coins" earned by the run.
  sl::Ref<sl::Text> textCoinsEarned;
  /// Why the run ended ("Crashed into a planet", ...), hidden when it is not known (a run a
  /// tool ended, with fuel left and no hazard to blame); the heading then moves down into
  /// its place, so no empty line is left between the heading and the scores.
  sl::Ref<sl::Text> textReason;
  /// "Game over".
  sl::Ref<sl::Text> textHeading;
  /// The table's rows, best first: each has a highlight image (shown on this run's row) and
  /// five labels: rank, score, level, model, date. Rows without a run are hidden.
  std::vector<sl::Ref<sl::GameObject>> recordRows;
  /// Shown while there is at least one run to list.
  sl::Ref<sl::GameObject> recordsTable;
  /// Colour of the labels of this run's row.
  static constexpr sl::Color32 kMarkColor{255, 214, 90, 255};
  static constexpr const char* kSaveFailedText = "Could not save this run: ";
  static constexpr sl::Color32 kSaveFailedColor{255, 120, 110, 255};

 private:
  /// Moves the coins line and the table up into the place of the hidden `line`, once.
  void CloseGapBelow(const sl::Text& line);
  bool gapClosed = false;
  /// Lowers the heading until its lower edge is where the hidden reason's was.
  void LowerHeadingInto(const sl::Text& reason);
};

}  // namespace starlift
