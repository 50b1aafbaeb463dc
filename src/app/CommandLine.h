#pragma once
// The program's command line.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace sl::app {

struct LaunchOptions {
  enum class Mode { Window, Headless, Automate };

  bool headless = false;
  bool automate = false;
  bool autopilot = false;
  /// Renders without a window (pictures, screenshots); never opens one on screen.
  bool offscreen = false;
  std::optional<double> seconds;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string screenshot;
  /// A recording to play back through the game (in the window, or headless as fast as it
  /// goes), ending with the verdict line.
  std::string replay;
  /// Game id for the rewarded-video service; else $STARLIFT_AD_GAME_ID, else the default.
  std::optional<std::string> adGameId;
  /// The boards' API root ("http://127.0.0.1:8080/api/v1"); else $STARLIFT_LEADERBOARD;
  /// none: no boards.
  std::optional<std::string> leaderboard;
  int width = 540;
  int height = 960;

  /// --automate wins; --headless or --offscreen run without a window; else a window.
  Mode mode() const;
};

class CommandLine {
 public:
  struct Result {
    LaunchOptions options;
    /// Set when the program should stop at once with this status (--help, a bad flag).
    std::optional<int> exitCode;
  };
  /// Help goes to `out`, errors to `err`.
  static Result Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace sl::app
