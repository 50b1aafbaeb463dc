/*
 * Checks how the data folder is chosen, created and joined with file names. An explicitly set
 * folder comes before the environment, where STARLIFT_DATA_DIR comes before XDG_DATA_HOME, and
 * that before HOME. Environment variables and the chosen folder are shared by the whole process,
 * so the tests put both back when they are done.
 */
#include "platform/files/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/files/TempFolder.h"

namespace sl {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  void Set(const char* name, std::optional<std::string> value) {
    // Saves a value on the first Set of a name only; saving again on a second Set would replace
    // the original with a test value.
    if (!saved_.contains(name)) {
      const char* old = getenv(name);
      // An empty optional records that the variable was not set at all, so the destructor removes
      // it instead of leaving it set to nothing.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolderTest, EnvironmentPicksTheFolderInOrder) {
  std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::optional<std::string> starlift, xdg, home;
    std::string expected;
  };
  // STARLIFT_DATA_DIR is used as it stands, a relative one against the current folder, while the
  // other two get a starlift folder appended. A relative XDG_DATA_HOME is passed over in favour of
  // HOME.
  const Case cases[] = {
      {"/games/data", "/xdg", "/home/pilot", "/games/data"},
      {"relative/data", std::nullopt, "/home/pilot", cwd + "/relative/data"},
      {std::nullopt, "/xdg", "/home/pilot", "/xdg/starlift"},
      {"", "/xdg", "/home/pilot", "/xdg/starlift"},
      {std::nullopt, std::nullopt, "/home/pilot", "/home/pilot/.local/share/starlift"},
      {std::nullopt, "", "/home/pilot", "/home/pilot/.local/share/starlift"},
      {std::nullopt, "not/absolute", "/home/pilot", "/home/pilot/.local/share/starlift"},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so the real values are back before the next row sets its own.
    Environment env;
    env.Set("STARLIFT_DATA_DIR", c.starlift);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(DataFolder::FromEnvironment(), c.expected) << c.expected;
  }
}

TEST(DataFolderTest, ChosenFolderIsMadeOnFirstUseAndJoinsNames) {
  test::TempFolder root;
  Environment env;
  // Gives the fallback a temporary place, so the second half of the test does not create the
  // user's real data folder.
  env.Set("STARLIFT_DATA_DIR", root.Join("from-env"));

  DataFolder::Set(root.Join("from-flag/nested"));
  EXPECT_EQ(DataFolder::Path(), root.Join("from-flag/nested"));
  // Path itself made the folder, including the missing from-flag level above it.
  EXPECT_TRUE(std::filesystem::is_directory(root.Join("from-flag/nested")));
  EXPECT_EQ(DataFolder::Join("settings.JSON"), root.Join("from-flag/nested/settings.JSON"));

  DataFolder::Set("");
  EXPECT_EQ(DataFolder::Path(), root.Join("from-env"));
  EXPECT_TRUE(std::filesystem::is_directory(root.Join("from-env")));
  DataFolder::Set("");
}

TEST(DataFolderTest, FolderThatCannotBeMadeIsLoggedNotFatal) {
  test::TempFolder root;
  // A plain file sits where a parent folder is needed, so creating file/data must fail whatever
  // the user's permissions.
  test::TempFolder::WriteBytes(root.Join("file"), "x");
  Log::SetQuiet(true);
  Log::TakeRecent();
  DataFolder::Set(root.Join("file/data"));
  // The path is still returned after the failure; callers get a name whose use will fail, not an
  // exception.
  EXPECT_EQ(DataFolder::Path(), root.Join("file/data"));
  EXPECT_EQ(Log::TakeRecent().size(), 1u);
  // Asks again for the same folder, which must not repeat the message, as Path may be called for
  // every file.
  DataFolder::Path();
  EXPECT_TRUE(Log::TakeRecent().empty()) << "logged again";
  DataFolder::Set("");
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace sl
