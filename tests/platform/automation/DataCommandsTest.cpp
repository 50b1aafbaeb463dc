// prefs, prefs.set and file over a data folder of the test's own.
#include <filesystem>

#include "AutomationFixture.h"
#include "platform/automation/DataCommands.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sl::test {
namespace {

// Requests go through the automation server and act on a temporary folder that SetUp makes both
// the data folder and the home of the prefs file. The tests check the JSON replies and, for prefs,
// also read PlayerPrefs directly, so a reply cannot hide a value that was not stored. The folder
// is a member and so outlives TearDown, which closes the prefs before the folder object goes.
class DataCommandsTest : public AutomationFixture {
 protected:
  void SetUp() override {
    // The base comes first because it resets the engine; the folder and prefs are set up on the
    // fresh one.
    AutomationFixture::SetUp();
    DataFolder::Set(folder.Path());
    PlayerPrefs::Open(folder.Join(PlayerPrefs::kFileName));
  }
  void TearDown() override {
    PlayerPrefs::Close();
    DataFolder::Set("");
    AutomationFixture::TearDown();
  }
  TempFolder folder;
};

TEST_F(DataCommandsTest, PrefsSetAndListWithTheirKinds) {
  Ok({{"cmd", "prefs.set"}, {"key", "Coins"}, {"int", 120}});
  Ok({{"cmd", "prefs.set"}, {"key", "Sound"}, {"string", "On"}});
  Ok({{"cmd", "prefs.set"}, {"key", "Best"}, {"string", "7"}});
  // Best held the string "7" until now. The listing must give the number 9, and JSON equality
  // tells 9 from "9".
  Ok({{"cmd", "prefs.set"}, {"key", "Best"}, {"int", 9}});  // the last set decides the kind
  EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"],
            Json::object({{"Best", 9}, {"Coins", 120}, {"Sound", "On"}}));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);

  // In order: no value, two values at once, an int one past the 32-bit maximum of 2147483647, a
  // number given as the string, no key, a key that is not a string, and an empty key.
  for (const Json& bad :
       {Json::object({{"key", "Coins"}}),
        Json::object({{"key", "Coins"}, {"int", 1}, {"string", "1"}}),
        Json::object({{"key", "Coins"}, {"int", 2147483648LL}}),
        Json::object({{"key", "Coins"}, {"string", 5}}), Json::object({{"int", 5}}),
        Json::object({{"key", 5}, {"int", 5}}), Json::object({{"key", ""}, {"int", 5}})}) {
    Json request = bad;
    request["cmd"] = "prefs.set";
    // Error() itself expects the refusal; the wording does not matter here.
    Error(request);
  }
  EXPECT_NE(Error({{"cmd", "prefs.set"}, {"key", ""}, {"string", "x"}}).find("non-empty"),
            std::string::npos);
  EXPECT_FALSE(PlayerPrefs::HasKey(""));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120) << "refused sets change nothing";
}

TEST_F(DataCommandsTest, FileReadsLinesOfTheDataFolderOnly) {
  ASSERT_TRUE(Files::WriteAllLines(folder.Join("settings.JSON"), {"{\"a\":1}", "{\"a\":2}"}));
  Json reply = Ok({{"cmd", "file"}, {"name", "settings.JSON"}});
  EXPECT_EQ(reply["exists"], true);
  EXPECT_EQ(reply["lines"], Json::array({"{\"a\":1}", "{\"a\":2}"}));

  // A missing file is an answer, not an error: the request succeeds with exists false and an empty
  // list.
  reply = Ok({{"cmd", "file"}, {"name", "missing.JSON"}});
  EXPECT_EQ(reply["exists"], false);
  EXPECT_EQ(reply["lines"], Json::array());

  // Refused on the name alone, whether or not anything exists there. "sub/file" would stay within
  // the folder, but a separator is enough to refuse it.
  for (const char* name : {"", ".", "..", "../settings.JSON", "/etc/passwd", "sub/file"})
    EXPECT_NE(Error({{"cmd", "file"}, {"name", name}}).find("inside the data folder"),
              std::string::npos)
        << name;

  // Names that pass, but not what they name: a link out, a folder, a file too large to be ours.
  test::TempFolder outside;
  ASSERT_TRUE(Files::WriteAllLines(outside.Join("secret"), {"not the game's"}));
  // The target exists and is a regular file, so only the check for links can turn this name down.
  std::filesystem::create_symlink(outside.Join("secret"), folder.Join("link.JSON"));
  std::filesystem::create_directory(folder.Join("replays"));
  // One byte over the limit, the smallest size that must be refused.
  test::TempFolder::WriteBytes(folder.Join("huge.JSON"), std::string(DataCommands::kMaxFileBytes + 1, 'x'));
  struct Case {
    const char* name;
    const char* says;
  };
  // Each case expects its own wording, so a refusal for another reason does not pass.
  for (const Case& c : {Case{"link.JSON", "is a link"}, Case{"replays", "not a regular file"},
                        Case{"huge.JSON", "larger than 1 MB"}})
    EXPECT_NE(Error({{"cmd", "file"}, {"name", c.name}}).find(c.says), std::string::npos) << c.name;
}

}  // namespace
}  // namespace sl::test
