#pragma once
// "Reset progress" of the settings panel: the game as on a fresh installation, except for
// the player's settings. Coins, the best and last scores, every model beyond the four every
// player owns, the tuning of every model and the run records go; the first-run defaults are
// written again. The sound switch, the volumes, the joystick settings and whether the hints
// were seen stay as they are.
#include <functional>

namespace starlift {

class ProgressReset {
 public:
  /// Removes the run recordings (the replay folder's, which this layer does not know).
  using ForgetRecordings = std::function<void()>;

  /// The preference half goes in one transaction (a kill keeps all of it or none) with the
  /// preference "ResetPending", then "settings.JSON" is rewritten with the first-run tuning
  /// and the recordings are removed, and only then the mark goes. A kill after the
  /// transaction leaves the mark, and the next start finishes the reset
  /// (FinishPending): all of it or none, whenever the kill came. False when the tuning file
  /// could not be written (logged by the file layer); the mark then stays, so the next
  /// start tries again.
  static bool Run(const ForgetRecordings& forgetRecordings);
  /// At start: finishes a reset a kill cut short. True when there was one.
  static bool FinishPending(const ForgetRecordings& forgetRecordings);

 private:
  static bool Finish(const ForgetRecordings& forgetRecordings);
};

}  // namespace starlift
