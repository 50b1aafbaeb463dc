/*
 * Turns the page's argument list into launch options, stopping with exit code 2 at the first
 * argument it cannot take.
 */
#include "app/PageArguments.h"

#include <ostream>
#include <string>

namespace sl::app {

CommandLine::Result PageArguments::Parse(int argc, const char* const* argv, std::ostream& err) {
  CommandLine::Result result;
  auto refuse = [&](const std::string& why) {
    err << why << "\n";
    result.exitCode = 2;
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--automate") {
      result.options.automate = true;
    } else if (arg == "--leaderboard") {
      // With the flag last, argc 2 and i 1, 1 + 1 >= 2 refuses before argv[2] is read.
      if (i + 1 >= argc) return refuse("--leaderboard needs the boards' API root");
      result.options.leaderboard = argv[++i];
    } else {
      return refuse("The page passes no argument \"" + arg + "\" (only --automate and --leaderboard <root>)");
    }
  }
  return result;
}

}  // namespace sl::app
