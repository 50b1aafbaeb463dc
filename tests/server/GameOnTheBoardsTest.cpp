// The game's side of the boards against a real board server (SQLite) on 127.0.0.1: the game
// binary driven over the automation protocol plays a run to its crash, and its game-over
// screen and the board say what the server made of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "server/ServerHarness.h"
#include "support/GameProcess.h"

namespace starlift::server::test {
namespace {

using nlohmann::json;

// A tank that is dry in seconds, so the run ends soon whatever the rocket meets.
constexpr const char* kThirstyTank =
    "{\"name\":\"Base\",\"speed\":2.0,\"levelSpeed\":0,\"fuelConsumptionSpeed\":20.0,\"levelFuel\":0,"
    "\"control\":1.0,\"levelControl\":0,\"resourceTime\":1.0,\"levelResource\":0}\n";

class GameOnTheBoardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = folder.Join("game");
    std::filesystem::create_directories(data);
    sl::test::TempFolder::WriteBytes(data + "/settings.JSON", kThirstyTank);
    database = NewDatabaseUrl("sqlite", folder);
  }

  std::unique_ptr<ServerProcess> StartServer(int port, const std::string& game = STARLIFT_BINARY) {
    std::vector<std::string> args = ServerArgs(database);
    for (size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] == "--listen") args[i + 1] = "127.0.0.1:" + std::to_string(port);
      if (args[i] == "--game") args[i + 1] = game;
    }
    return std::make_unique<ServerProcess>(args, folder.Join("server.log"));
  }
  std::unique_ptr<quality::GameProcess> StartGame(int port) {
    return std::make_unique<quality::GameProcess>(
        STARLIFT_BINARY, data,
        std::vector<std::string>{"--leaderboard", "http://127.0.0.1:" + std::to_string(port) + "/api/v1"});
  }

  static json Ask(quality::GameProcess& game, const json& request) {
    auto reply = game.Request(request);
    if (!reply) throw std::runtime_error("no reply to " + request.dump() + "\n" + game.log());
    if ((*reply)["ok"] != true) throw std::runtime_error(request.dump() + " -> " + reply->dump());
    return *reply;
  }
  static int Id(quality::GameProcess& game, const std::string& name) {
    const json found = Ask(game, {{"cmd", "find"}, {"name", name}});
    if (found["objects"].empty()) throw std::runtime_error("no object " + name);
    return found["objects"][0]["id"].get<int>();
  }
  static std::string TextOf(quality::GameProcess& game, const std::string& name) {
    return Ask(game, {{"cmd", "get"}, {"id", Id(game, name)}, {"component", "Text"}})["fields"]["text"];
  }
  /// From the menu into a run, steered hard to one side until it is over.
  static void PlayToTheCrash(quality::GameProcess& game) {
    Ask(game, {{"cmd", "prefs.set"}, {"key", "HintsShown"}, {"int", 1}});
    Ask(game, {{"cmd", "click"}, {"path", "MenuCanvas/StartButton"}});
    Ask(game, {{"cmd", "joystick"}, {"h", 1.0}, {"v", 0.0}});
    for (int i = 0; i < 120 && Ask(game, {{"cmd", "state"}})["scene"] != 2; ++i) Ask(game, {{"cmd", "seconds"}, {"t", 1}});
    ASSERT_EQ(Ask(game, {{"cmd", "state"}})["scene"], 2) << "the run did not end";
  }
  /// Frames of the game-over screen until the boards are done with the run (or a minute
  /// of real time passes): the protocol's last answer.
  static json AwaitVerdict(quality::GameProcess& game) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    json boards;
    while (std::chrono::steady_clock::now() < until) {
      Ask(game, {{"cmd", "frames"}, {"n", 6}});
      boards = Ask(game, {{"cmd", "boards"}});
      const std::string status = boards["last"].value("status", "");
      if (boards["queue"] == 0 && !status.empty() && status != "queued") return boards;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return boards;
  }

  sl::test::TempFolder folder;
  std::string data;
  std::string database;
};

TEST_F(GameOnTheBoardsTest, ARunPlayedToItsCrashReachesTheWorldBoardAndTheGameOverScreenShowsItsRank) {
  const int port = FreePort();
  auto server = StartServer(port);
  auto game = StartGame(port);
  // A name against the rule is refused on the spot: nothing is stored, nothing sent.
  Ask(*game, {{"cmd", "click"}, {"path", "MenuCanvas/SettingsButton"}});
  Ask(*game, {{"cmd", "click"}, {"path", "MenuCanvas/SettingsPanel/BoardsNameButton"}});
  const int entry = Id(*game, "NameEntryPanel");
  for (const char* bad : {"semi;colon", "far too long for the rule", "   "}) {
    Ask(*game, {{"cmd", "call"}, {"id", entry}, {"component", "NameEntry"}, {"method", "SetText"}, {"args", {bad}}});
    Ask(*game, {{"cmd", "click"}, {"path", "MenuCanvas/NameEntryPanel/OkButton"}});
    EXPECT_NE(TextOf(*game, "Problem"), "") << bad;
    EXPECT_FALSE(Ask(*game, {{"cmd", "prefs"}})["prefs"].contains("PlayerName")) << bad;
  }
  Ask(*game, {{"cmd", "call"}, {"id", entry}, {"component", "NameEntry"}, {"method", "SetText"}, {"args", {"Ada"}}});
  Ask(*game, {{"cmd", "click"}, {"path", "MenuCanvas/NameEntryPanel/OkButton"}});
  Ask(*game, {{"cmd", "click"}, {"path", "MenuCanvas/SettingsPanel/BackButton"}});
  // The menu registers the name: the run then starts with the secret in the store.
  for (int i = 0; i < 600 && !Ask(*game, {{"cmd", "prefs"}})["prefs"].contains("PlayerId"); ++i) {
    Ask(*game, {{"cmd", "frames"}, {"n", 1}});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(Ask(*game, {{"cmd", "prefs"}})["prefs"].contains("PlayerId"));

  PlayToTheCrash(*game);
  const json boards = AwaitVerdict(*game);
  ASSERT_EQ(boards["last"]["status"], "verified") << boards << "\n" << game->log();
  const int score = Ask(*game, {{"cmd", "prefs"}})["prefs"]["Score"];
  EXPECT_EQ(boards["last"]["score"], score);
  EXPECT_EQ(TextOf(*game, "BoardsLabel"), "World rank: #1");
  // The secret never shows, and never went into the recording the server keeps.
  const json prefs = Ask(*game, {{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(prefs["PlayerSecret"], "(secret)");

  const json board = server->Get("/api/v1/boards/world").json();
  ASSERT_EQ(board["entries"].size(), 1u) << board;
  EXPECT_EQ(board["entries"][0]["name"], "Ada");
  EXPECT_EQ(board["entries"][0]["score"], score);
  const std::string kept = server->Get("/api/v1/runs/" + board["entries"][0]["run"].get<std::string>() + "/replay").body;
  EXPECT_EQ(kept.find("PlayerSecret"), std::string::npos);
  EXPECT_EQ(kept, sl::test::TempFolder::ReadBytes(data + "/replays/last.replay"));
  EXPECT_EQ(game->Finish(), 0);
}

TEST_F(GameOnTheBoardsTest, ARunFinishedWithTheServerDownWaitsAndGoesAtTheNextStart) {
  const int port = FreePort();
  {
    auto game = StartGame(port);  // no server there yet
    Ask(*game, {{"cmd", "prefs.set"}, {"key", "PlayerName"}, {"string", "Bea"}});
    PlayToTheCrash(*game);
    Ask(*game, {{"cmd", "frames"}, {"n", 30}});
    EXPECT_EQ(Ask(*game, {{"cmd", "boards"}})["queue"], 1);
    EXPECT_EQ(TextOf(*game, "BoardsLabel"), "Offline: your run will be sent later");
    EXPECT_EQ(game->Finish(), 0);
  }
  auto server = StartServer(port);
  auto game = StartGame(port);
  const json boards = AwaitVerdict(*game);
  EXPECT_EQ(boards["queue"], 0);
  EXPECT_EQ(server->Get("/api/v1/boards/world").json()["entries"].size(), 1u) << boards << "\n" << game->log();
  EXPECT_EQ(server->Get("/api/v1/boards/world").json()["entries"][0]["name"], "Bea");
  EXPECT_EQ(game->Finish(), 0);
}

TEST_F(GameOnTheBoardsTest, ARunTheServerRejectsShowsItsReason) {
  // A game binary for the verifier that never agrees with a recording.
  const std::string disagree = folder.Join("disagree.sh");
  sl::test::TempFolder::WriteBytes(disagree,
                                   "#!/bin/sh\necho 'replay: score 1, levels 1, frames 9, differs from the recording at "
                                   "frame 3'\nexit 2\n");
  ::chmod(disagree.c_str(), 0755);
  const int port = FreePort();
  auto server = StartServer(port, disagree);
  auto game = StartGame(port);
  Ask(*game, {{"cmd", "prefs.set"}, {"key", "PlayerName"}, {"string", "Cy"}});
  PlayToTheCrash(*game);
  const json boards = AwaitVerdict(*game);
  ASSERT_EQ(boards["last"]["status"], "rejected") << boards;
  EXPECT_EQ(TextOf(*game, "BoardsLabel"),
            "Not verified: replay: score 1, levels 1, frames 9, differs from the recording at frame 3");
  EXPECT_TRUE(server->Get("/api/v1/boards/world").json()["entries"].empty());
  EXPECT_EQ(game->Finish(), 0);
}

}  // namespace
}  // namespace starlift::server::test
