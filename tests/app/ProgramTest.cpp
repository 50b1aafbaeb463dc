// The real binary over a pipe: the protocol session, and a plain start without a display.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/files/TempFolder.h"
#include "support/RunProgram.h"

namespace sl::test {
namespace {

using Outcome = ProgramOutcome;

// Runs the binary with no display, `input` on stdin and stderr thrown away.
Outcome RunStarlift(const TempFolder& folder, const std::string& args, const std::string& input) {
  // The requests go into a file that the shell redirects to stdin, so an empty string means input
  // that ends at once.
  const std::string inputPath = folder.Join("input.txt");
  TempFolder::WriteBytes(inputPath, input);
  // The quotes keep a folder path with spaces in one piece. The data folder lies inside the
  // caller's folder, so two calls with the same TempFolder share their saved data.
  return RunProgram(STARLIFT_BINARY, args + " --data-dir '" + folder.Join("data") + "' < '" +
                                         inputPath + "'");
}

TEST(ProgramTest, AutomationSessionOverAPipeEndsWithItsInput) {
  TempFolder folder;
  // The second and third lines are wrong on purpose, one not JSON and one an unknown command. Each
  // must get a refusal without ending the session.
  const Outcome first = RunStarlift(folder, "--automate",
                                    "{\"cmd\":\"state\"}\n"
                                    "this is not json\n"
                                    "{\"cmd\":\"teleport\"}\n"
                                    "{\"cmd\":\"prefs.set\",\"key\":\"Coins\",\"int\":250}\n"
                                    "{\"cmd\":\"frames\",\"n\":3}\n");
  EXPECT_EQ(first.status, 0) << "end of input is a normal end";
  // An assertion, because fixed positions in the list are read below.
  ASSERT_EQ(first.lines.size(), 5u) << "one reply per request, nothing else on stdout";
  std::vector<bool> ok;
  // A line that is not JSON, or has no "ok", throws here and fails the test.
  for (auto& line : first.lines) ok.push_back(nlohmann::json::parse(line).at("ok").get<bool>());
  EXPECT_EQ(ok, (std::vector<bool>{true, false, false, true, true}));
  EXPECT_EQ(nlohmann::json::parse(first.lines[0])["scene"], 0) << "the menu is loaded first";
  // Only the frames request moves the game on: the counter is 3 after n = 3, so the four requests
  // before it ran no frames.
  EXPECT_EQ(nlohmann::json::parse(first.lines[4])["frame"], 3);

  // A second session over the same data folder finds the preference.
  const Outcome second =
      RunStarlift(folder, "--automate", "{\"cmd\":\"prefs\"}\n{\"cmd\":\"quit\"}\n");
  EXPECT_EQ(second.status, 0);
  // One reply for prefs and one for quit, which is answered before the program ends.
  ASSERT_EQ(second.lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(second.lines[0])["prefs"]["Coins"], 250);
}

TEST(ProgramTest, WithoutADisplayThePlainGameRunsTheAutopilotHeadless) {
  TempFolder folder;
  const Outcome run = RunStarlift(folder, "--seconds 0.5", "");
  EXPECT_EQ(run.status, 0);
  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_NE(run.lines.front().find("no display"), std::string::npos) << run.lines.front();
  // rfind with position 0 can match only at the start, so this asks whether the last line begins
  // with "summary:".
  EXPECT_EQ(run.lines.back().rfind("summary:", 0), 0u) << run.lines.back();
}

TEST(ProgramTest, ABadFlagFailsWithoutRunning) {
  TempFolder folder;
  const Outcome run = RunStarlift(folder, "--warp-drive", "");
  EXPECT_NE(run.status, 0);
  // Empty stdout shows that the flag was refused before the autopilot could print its opening line
  // or its summary.
  EXPECT_TRUE(run.lines.empty());
}

}  // namespace
}  // namespace sl::test
