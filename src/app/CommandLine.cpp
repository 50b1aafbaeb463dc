/*
 * Turns argv into LaunchOptions with CLI11. Options added here are bound by reference to fields of
 * the result, so parsing writes straight into them and one that is not given keeps its default.
 * Value checks and the rules between flags run inside parse(), and a parse error or a request for
 * help comes back as an exit status instead of an exception.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace sl::app {

// The order settles combined flags: --automate with --offscreen gives Automate, a pair Parse
// accepts.
LaunchOptions::Mode LaunchOptions::mode() const {
  if (automate) return Mode::Automate;
  if (headless || offscreen) return Mode::Headless;
  return Mode::Window;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err) {
  Result result;
  // Declared before `app`, which holds references into it while parsing.
  LaunchOptions& o = result.options;
  CLI::App app{
      "Starlift: a rocket climbs a corridor of space, dodging planets, asteroids and "
      "black holes.",
      "starlift"};
  app.add_flag("--headless", o.headless, "Run without a window and without drawing");
  auto* automate =
      app.add_flag("--automate", o.automate,
                   "Serve the automation protocol on stdin/stdout (JSON lines), headless");
  auto* autopilot = app.add_flag("--autopilot", o.autopilot, "Let the built-in pilot play");
  auto* seconds =
      app.add_option("--seconds", o.seconds, "Run this many seconds of frames, then stop")
          ->check(CLI::PositiveNumber);
  app.add_option("--seed", o.seed, "Seed the random source for a reproducible run")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", o.dataDir, "Folder for preferences and saved files");
  app.add_flag("--offscreen", o.offscreen,
               "Render without a window (screenshots; works without a display)");
  auto* screenshot = app.add_option("--screenshot", o.screenshot,
                                    "Write a PNG of the last frame when the run ends")
                         ->needs(seconds);
  app.add_option("--ad-game-id", o.adGameId, "Game id given to the rewarded-video service");
  app.add_option("--leaderboard", o.leaderboard,
                 "The board server's API root, e.g. http://127.0.0.1:8080/api/v1 (else $STARLIFT_LEADERBOARD)");
  app.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 8192));
  app.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 8192));
  auto* replay = app.add_option("--replay", o.replay,
                                "Play a recording (a .replay file) back through the game and say "
                                "whether the game still does what was recorded");
  // An exclusion holds both ways, so the order on the command line does not matter.
  automate->excludes(autopilot)->excludes(seconds)->excludes(screenshot)->excludes(replay);
  replay->excludes(autopilot);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help lands here too, since CLI11 throws for it: the status is then 0, which still sets
    // exitCode and so still means stop.
    result.exitCode = app.exit(e, out, err);
  }
  return result;
}

}  // namespace sl::app
