#pragma once
// The program once its command line is read: sets up the engine's modules, loads the menu
// and runs the loop the options ask for.
#include <iosfwd>

#include "app/CommandLine.h"

namespace sl::app {

class Program {
 public:
  /// Game time a headless run lasts when --seconds is not given.
  static constexpr double kDefaultHeadlessSeconds = 60.0;

  /// Runs to the end; the process exit status. Reports go to `out`, logs to stderr.
  static int Run(const LaunchOptions& options, std::istream& in, std::ostream& out);

 private:
  static int RunWindow(const LaunchOptions& options, std::ostream& out);
  static int RunHeadless(const LaunchOptions& options, std::ostream& out);
  /// `--replay FILE`: 0 when the game did what was recorded, 2 when it did not, 1 when
  /// the file is refused (one line says why).
  static int RunReplay(const LaunchOptions& options, std::ostream& out);
  static int RunAutomation(const LaunchOptions& options, std::istream& in, std::ostream& out);
};

}  // namespace sl::app
