// The automation protocol's line handling on arbitrary input, with the real game behind
// it: every line, however broken, gets exactly one JSON object on one line whose first
// member is "ok", and nothing a request says may crash the game. Each input is up to a
// few request lines against the menu scene, so requests can build on each other
// ("load", then "find", then "get" of a found id).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzTempDir.h"
#include "app/CommandLine.h"
#include "app/PlatformSetup.h"
#include "content/Scenes.h"
#include "platform/automation/AutomationServer.h"
#include "platform/automation/PlatformCommands.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shared/SceneIndex.h"

namespace {

// Frames one input may run for real. A request for more ("frames" with n = 10,000,000)
// is cut short the way the game quitting cuts it short, so an input costs milliseconds.
constexpr int kFrameBudget = 40;
constexpr int kMaxLines = 8;

int framesLeft = 0;

fuzz::FuzzTempDir& Scratch() {
  static fuzz::FuzzTempDir* scratch = new fuzz::FuzzTempDir;  // removed by the teardown
  return *scratch;
}

sl::AutomationServer& Server() {
  static sl::AutomationServer* server = [] {
    fuzz::FuzzTempDir& scratch = Scratch();
    sl::app::LaunchOptions options;
    options.automate = true;
    options.dataDir = scratch.path();
    sl::app::PlatformSetup::Start(options, sl::app::PlatformSetup::Audio::Silent);
    sl::content::RegisterScenes();
    auto* s = new sl::AutomationServer(1.0 / 60.0);
    s->runFrame = [](double dt) {
      if (framesLeft-- > 0)
        sl::Engine::RunFrame(dt);
      else
        sl::Application::Quit();
    };
    sl::PlatformCommands::Register(*s, {});
    // The program tears the game down before it returns; libFuzzer ends the process with
    // exit() instead. Once every scene has been up, everything the game keeps in statics
    // exists, so a teardown registered now runs before any of them is destroyed; the
    // process then ends without running the rest (leaks are checked input by input).
    for (int scene : {starlift::SceneIndex::kMenu, starlift::SceneIndex::kGame, starlift::SceneIndex::kGameOver}) {
      sl::SceneManager::LoadSceneNow(scene);
      for (int i = 0; i < 3; ++i) sl::Engine::RunFrame(1.0 / 60.0);
    }
    std::atexit([] {
      sl::SceneManager::Reset();
      sl::Resources::Clear();
      sl::Engine::Reset();
      sl::app::PlatformSetup::ShutDown();
      delete &Scratch();
      std::_Exit(0);
    });
    return s;
  }();
  return *server;
}

void CheckReply(const std::string& reply) {
  if (reply.find('\n') != std::string::npos) fuzz::Fail("a reply spans more than one line");
  const auto json = nlohmann::ordered_json::parse(reply, nullptr, false);
  if (json.is_discarded() || !json.is_object()) fuzz::Fail("a reply is not a JSON object");
  if (json.empty() || json.begin().key() != "ok" || !json.begin()->is_boolean())
    fuzz::Fail("a reply does not start with a boolean \"ok\"");
  if (json["ok"] == false && !(json.contains("error") && json["error"].is_string()))
    fuzz::Fail("a refusal without an error message");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sl::Log::SetQuiet(true);
  Server();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sl::AutomationServer& server = Server();
  // Every input starts in the menu, running, freshly seeded. Building the menu fills the
  // whole template registry, so it is built again only when an input has left it.
  sl::Application::ResetQuit();
  sl::Time::timeScale = 1.0f;
  sl::Random::Seed(1);
  if (sl::SceneManager::activeBuildIndex() != starlift::SceneIndex::kMenu)
    sl::SceneManager::LoadSceneNow(starlift::SceneIndex::kMenu);
  framesLeft = kFrameBudget;

  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int n = 0; n < kMaxLines && !text.empty(); ++n) {
    const size_t end = text.find('\n');
    const std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    CheckReply(server.HandleLine(line));
    sl::Application::ResetQuit();
  }
  sl::Log::TakeRecent();
  return 0;
}
