// Two copies of the game on one data folder (or the second on a folder inside the first's):
// the second is refused before it reads or writes anything, whatever its mode, so nothing
// the first saves can be overwritten; a
// first copy killed with SIGKILL leaves no lock behind. A data folder path that names a
// file is refused the same way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/GameProcess.h"
#include "app/DataFolderClaim.h"
#include "platform/files/TempFolder.h"

namespace {

using nlohmann::json;
using sl::app::DataFolderClaim;
using sl::test::TempFolder;
namespace fs = std::filesystem;

struct Finished {
  int status = -1;
  std::string out, err;
};

// Runs the binary to its end with `args`, no display and no input.
Finished RunToEnd(const TempFolder& scratch, const std::string& args) {
  const std::string out = scratch.Join("out.txt"), err = scratch.Join("err.txt");
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" STARLIFT_BINARY
                              "' " + args + " </dev/null >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TempFolder::ReadBytes(out),
          TempFolder::ReadBytes(err)};
}

// Every file of the folder with its bytes and change time: any write shows.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    files[entry.path().string()] = std::to_string(info.st_mtim.tv_nsec) + "/" +
                                   std::to_string(info.st_ctim.tv_nsec) + "/" +
                                   TempFolder::ReadBytes(entry.path().string());
  }
  return files;
}

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(DataFolderClaimTest, ASecondCopyOnTheSameFolderIsRefusedAndWritesNothing) {
  TempFolder scratch;
  const std::string dir = scratch.Join("data");
  quality::GameProcess first(STARLIFT_BINARY, dir);
  ASSERT_TRUE(first.Request({{"cmd", "state"}})) << first.log();
  ASSERT_TRUE(first.Request({{"cmd", "prefs.set"}, {"key", "Coins"}, {"int", 100}}));
  const auto before = Snapshot(dir);

  // Each way of starting the game honours the claim, on the folder or on one inside it.
  for (const std::string& chosen : {dir, dir + "/replays/inner"})
    for (const char* mode : {"--automate", "--headless --autopilot --seconds 2", "--seconds 2"}) {
      const Finished second = RunToEnd(scratch, std::string(mode) + " --data-dir '" + chosen + "'");
      EXPECT_EQ(second.status, DataFolderClaim::kInUse) << mode << " " << chosen << "\n" << second.err;
      EXPECT_EQ(Lines(second.err), 1) << mode << "\n" << second.err;
      EXPECT_NE(second.err.find("already running with the data folder " + dir), std::string::npos)
          << second.err;
      EXPECT_EQ(second.out, "") << mode;
      EXPECT_EQ(Snapshot(dir), before) << mode << " " << chosen << " wrote into the folder";
    }

  // The first goes on saving; killed, it leaves the folder free and nothing lost.
  ASSERT_TRUE(first.Request({{"cmd", "prefs.set"}, {"key", "Coins"}, {"int", 80}}));
  first.Kill();
  quality::GameProcess third(STARLIFT_BINARY, dir);
  const auto prefs = third.Request({{"cmd", "prefs"}});
  ASSERT_TRUE(prefs) << third.log();
  EXPECT_EQ((*prefs)["prefs"]["Coins"], 80);
  EXPECT_EQ(third.Finish(), 0) << third.log();
}

TEST(DataFolderClaimTest, ADataFolderPathNamingAFileIsRefused) {
  TempFolder scratch;
  const std::string file = scratch.Join("data");
  TempFolder::WriteBytes(file, "my notes");
  for (const std::string& dir : {file, file + "/inside"}) {
    const Finished run = RunToEnd(scratch, "--automate --data-dir '" + dir + "'");
    EXPECT_EQ(run.status, DataFolderClaim::kNotAFolder) << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(dir), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("not a folder"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(TempFolder::ReadBytes(file), "my notes");
}

}  // namespace
