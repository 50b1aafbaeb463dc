// The command line: flags, the mode they pick, and refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"

namespace sl::app {
namespace {

// Puts a program name in front, as argv[0] would be, so the cases list flags alone. Error text is
// copied out only when the caller passes err.
CommandLine::Result Parse(std::vector<const char*> args, std::string* err = nullptr) {
  args.insert(args.begin(), "starlift");
  std::ostringstream out, errors;
  auto result = CommandLine::Parse(static_cast<int>(args.size()), args.data(), out, errors);
  if (err) *err = errors.str();
  return result;
}

TEST(CommandLineTest, FlagsPickTheMode) {
  using Mode = LaunchOptions::Mode;
  // The first two rows show that a windowed run is the default, with or without the autopilot; the
  // last shows that --automate outranks --offscreen.
  const std::pair<std::vector<const char*>, Mode> cases[] = {
      {{}, Mode::Window},
      {{"--autopilot"}, Mode::Window},
      {{"--headless", "--autopilot", "--seconds", "30"}, Mode::Headless},
      {{"--offscreen", "--seconds", "2", "--screenshot", "menu.png"}, Mode::Headless},
      {{"--automate"}, Mode::Automate},
      {{"--automate", "--offscreen"}, Mode::Automate},
  };
  for (auto& [args, mode] : cases) {
    auto result = Parse(args);
    // An empty exitCode means the program should go on and run. The empty() check keeps the
    // message from reading args[0] of the row without flags.
    EXPECT_FALSE(result.exitCode) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(result.options.mode(), mode) << (args.empty() ? "" : args[0]);
  }
}

TEST(CommandLineTest, ValuesAreRead) {
  // The seed is the largest 64-bit unsigned value, so reading it through a signed or
  // floating-point type would fail the test.
  auto r = Parse({"--seconds", "2.5", "--seed", "18446744073709551615", "--data-dir", "/tmp/x",
                  "--width", "720", "--height", "1280", "--ad-game-id", "studio-42"});
  ASSERT_FALSE(r.exitCode);
  EXPECT_EQ(r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 18446744073709551615ull);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.width, 720);
  EXPECT_EQ(r.options.height, 1280);
  EXPECT_EQ(r.options.adGameId, "studio-42");
  EXPECT_FALSE(Parse({}).options.adGameId) << "no flag: the environment or the default decides";
  EXPECT_EQ(Parse({}).options.width, 540);
  EXPECT_EQ(Parse({}).options.height, 960);
}

TEST(CommandLineTest, RefusesWhatCannotWork) {
  const std::vector<const char*> cases[] = {
      {"--fly"},
      {"--seconds", "-1"},
      {"--seconds", "soon"},
      {"--seed", "-5"},
      {"--width", "0"},
      {"--screenshot", "a.png"},  // a picture of when? needs --seconds
      {"--automate", "--autopilot"},
      {"--automate", "--seconds", "3"},
  };
  for (auto& args : cases) {
    std::string err;
    auto result = Parse(args, &err);
    // ASSERT rather than EXPECT, because the next check dereferences exitCode.
    ASSERT_TRUE(result.exitCode) << args[0];
    EXPECT_NE(*result.exitCode, 0) << args[0];
    EXPECT_FALSE(err.empty()) << args[0];
  }
  // Help also ends the run, but with code 0; an empty exitCode would not compare equal to 0.
  EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

}  // namespace
}  // namespace sl::app
