#pragma once
// The arguments the browser's page hands the game (web/page.js): "--automate" for the
// automation page and "--leaderboard <root>" from the site's config.json. Nobody types a
// command line there, so the browser build reads only these, and leaves the desktop's
// parser (CommandLine, with its help text and checks) out of the download.
#include <iosfwd>

#include "app/CommandLine.h"

namespace sl::app {

class PageArguments {
 public:
  /// Anything else is an error line on `err` and exit code 2.
  static CommandLine::Result Parse(int argc, const char* const* argv, std::ostream& err);
};

}  // namespace sl::app
