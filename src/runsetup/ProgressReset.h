#pragma once
// "Reset progress" of the settings panel: the game as on a fresh installation, except for
// the player's settings. Coins, the best and last scores, every model beyond the four every
// player owns, the tuning of every model and the run records go; the first-run defaults are
// written again. The sound switch, the volumes, the joystick settings and whether the hints
// were seen stay as they are.
namespace starlift {

class ProgressReset {
 public:
  /// The preference half goes in one transaction (a kill keeps all of it or none), then
  /// "settings.JSON" is rewritten with the first-run tuning. False when the tuning file
  /// could not be written (logged by the file layer); the preferences are reset anyway.
  static bool Run();
};

}  // namespace starlift
