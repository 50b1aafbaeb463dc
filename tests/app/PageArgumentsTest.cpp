// What the browser's page hands the game: the automation page's flag and the boards' root;
// anything else is refused, never taken as something it is not.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PageArguments.h"

namespace sl::app {
namespace {

TEST(PageArgumentsTest, ReadsThePagesArgumentsAndRefusesTheRest) {
  using Mode = LaunchOptions::Mode;
  // An empty exitCode means the launch may go ahead; only then are mode and leaderboard compared.
  struct Case {
    std::vector<const char*> args;
    std::optional<int> exitCode;
    Mode mode;
    std::optional<std::string> leaderboard;
  };
  const Case cases[] = {
      {{}, std::nullopt, Mode::Window, std::nullopt},
      {{"--automate"}, std::nullopt, Mode::Automate, std::nullopt},
      {{"--leaderboard", "https://example.test/api/v1"}, std::nullopt, Mode::Window, "https://example.test/api/v1"},
      {{"--automate", "--leaderboard", "http://127.0.0.1:9/api/v1"}, std::nullopt, Mode::Automate,
       "http://127.0.0.1:9/api/v1"},
      {{"--leaderboard"}, 2, Mode::Window, std::nullopt},
      {{"--seed", "3"}, 2, Mode::Window, std::nullopt},
      {{"--automate", "--headless"}, 2, Mode::Automate, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* arg : c.args) shown += std::string(arg) + " ";
    SCOPED_TRACE(shown);
    // Parse gets argv as main does, program name first, so the row with no arguments passes a
    // count of 1.
    std::vector<const char*> argv{"starlift"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::ostringstream err;
    const CommandLine::Result result = PageArguments::Parse(static_cast<int>(argv.size()), argv.data(), err);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Something is written to err exactly when the arguments are refused: an exit code without a
    // message fails, and so does a message without an exit code.
    EXPECT_EQ(err.str().empty(), !c.exitCode.has_value());
    // A refused row ends here, so the Automate listed beside --automate --headless is not
    // compared.
    if (c.exitCode) continue;
    EXPECT_EQ(result.options.mode(), c.mode);
    EXPECT_EQ(result.options.leaderboard, c.leaderboard);
  }
}

}  // namespace
}  // namespace sl::app
