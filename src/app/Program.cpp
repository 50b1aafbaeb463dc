#include "app/Program.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

#include "app/Autopilot.h"
#include "app/DataFolderClaim.h"
#include "app/Display.h"
#include "app/GameLoop.h"
#include "app/HeadlessLoop.h"
#include "app/IdlePilot.h"
#include "app/PlatformSetup.h"
#include "app/ReplayWatcher.h"
#include "app/RunSession.h"
#include "boards/Boards.h"
#include "platform/automation/AutomationError.h"
#include "replay/DailyRun.h"
#include "content/Scenes.h"
#include "platform/automation/AutomationServer.h"
#include "platform/automation/PlatformCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Parallel.h"
#include "platform/core/Random.h"
#include "platform/core/RequestPort.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StartMarks.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayDirector.h"
#include "runsetup/StaticPrefabs.h"
#include "shared/SceneIndex.h"

namespace sl::app {

namespace {
// Everything the scenes made goes before the window (and its GL context) does.
void ShutDown(std::unique_ptr<Display>& display) {
  SceneManager::Reset();
  Resources::Clear();
  Engine::Reset();
  PlatformSetup::ShutDown();
  // Empties the caller's own pointer. A run that draws nothing passes an empty one, and resetting
  // that does nothing.
  display.reset();
}

std::unique_ptr<Display> OpenOffscreen(const LaunchOptions& options) {
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = true;
  return Display::Open(window);
}

// Opening the offscreen context (Mesa's driver and LLVM loaded and relocated, the context
// and its rasteriser threads made) and registering the game's content need nothing of each
// other, so they run side by side; then the context is made current on this thread, which
// draws. Where no second thread can be had, one runs after the other.
std::unique_ptr<Display> OpenOffscreenWhile(const LaunchOptions& options, const std::function<void()>& work) {
  std::unique_ptr<Display> display;
  ParallelFor(
      2,
      [&](size_t task) {
        if (task == 1) {
          work();
          return;
        }
        display = OpenOffscreen(options);
        if (display) display->window().ReleaseCurrent();
      },
      2);
  if (display) display->window().MakeCurrent();
  return display;
}

// Where the boards are: the command line, else the environment; a checked replay needs none.
void ConfigureBoards(const LaunchOptions& options) {
  std::string root = options.leaderboard.value_or("");
  if (!options.leaderboard)
    if (const char* env = std::getenv("STARLIFT_LEADERBOARD")) root = env;
  // The page hands over config.json's root made whole against its own address.
  const bool web = root.starts_with("http://") || root.starts_with("https://");
  if (!root.empty() && !web) {
    Log::Warning("Boards: \"" + root + "\" is no http:// or https:// address; the boards stay off");
    root.clear();
  }
  starlift::Boards::Configure(root);
}
}  // namespace

int Program::Run(const LaunchOptions& options, std::istream& in, std::ostream& out) {
  if (options.seed)
    Random::Seed(*options.seed);
  else
    Random::SeedRandomly();
  starlift::StaticPrefabs::ApplySettings(options.adGameId);
  if (const auto refusal = DataFolderClaim::Claim(options)) {
    Log::Error(refusal->reason);
    // The player who started the game from a menu sees no terminal.
    if (options.mode() == LaunchOptions::Mode::Window && Window::DisplayAvailable())
      Window::ShowError("Starlift", refusal->reason);
    return refusal->status;
  }
  if (!options.replay.empty()) return RunReplay(options, out);
  ConfigureBoards(options);
  switch (options.mode()) {
    case LaunchOptions::Mode::Automate:
      return RunAutomation(options, in, out);
    case LaunchOptions::Mode::Headless:
      return RunHeadless(options, out);
    case LaunchOptions::Mode::Window:
      return RunWindow(options, out);
  }
  return 0;
}

int Program::RunWindow(const LaunchOptions& options, std::ostream& out) {
  StartMarks::Mark("main");
  std::unique_ptr<Display> display;
  const char* reason = nullptr;
  if (!Window::DisplayAvailable()) {
    reason = "no display found";
  } else {
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    display = Display::Open(window);
    if (!display) reason = "the window could not open";
  }
  if (reason != nullptr) {
    LaunchOptions headless = options;
    headless.headless = headless.autopilot = true;
    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    out << "starlift: " << reason << "; the autopilot plays headless for " << seconds
        << " s instead (see --help)" << std::endl;
    return RunHeadless(headless, out);
  }

  StartMarks::Mark("window open");
  PlatformSetup::Start(options, PlatformSetup::Audio::Device);
  StartMarks::Mark("platform set up");
  content::RegisterScenes();
  StartMarks::Mark("content registered");
  SceneManager::LoadSceneNow(starlift::SceneIndex::kMenu);
  StartMarks::Mark("menu built");
  // Held by the loop, not this stack: in the browser the frames run after this returns.
  struct WindowRun {
    std::unique_ptr<Display> display;
    std::unique_ptr<Autopilot> pilot;
    std::unique_ptr<RunSession> session;
    int status = 0;
  };
  auto run = std::make_shared<WindowRun>();
  run->display = std::move(display);
  run->pilot = options.autopilot ? Autopilot::Create() : nullptr;
  if (run->pilot) run->pilot->Begin();
  run->session = std::make_unique<RunSession>(run->pilot.get(), run->display.get(), out,
                                              RunSession::Limits{options.seconds.value_or(0.0),
                                                                 options.screenshot});
  GameLoop().Run(*run->session, run->display->window(), [run] {
    run->status = run->session->Finish();
    run->session.reset();
    ShutDown(run->display);
  });
  return run->status;
}

int Program::RunHeadless(const LaunchOptions& options, std::ostream& out) {
  std::unique_ptr<Display> display;
  auto setUp = [&options] {
    PlatformSetup::Start(options, PlatformSetup::Audio::Silent);
    content::RegisterScenes();
  };
  if (options.offscreen || !options.screenshot.empty())
    display = OpenOffscreenWhile(options, setUp);
  else
    setUp();
  SceneManager::LoadSceneNow(starlift::SceneIndex::kMenu);
  std::unique_ptr<Autopilot> pilot =
      options.autopilot ? Autopilot::Create() : std::make_unique<IdlePilot>();
  pilot->Begin();
  RunSession session(pilot.get(), display.get(), out,
                     {options.seconds.value_or(kDefaultHeadlessSeconds), options.screenshot});
  const int status = HeadlessLoop().Run(session);
  ShutDown(display);
  return status;
}

int Program::RunReplay(const LaunchOptions& options, std::ostream& out) {
  starlift::RecordingFile::Loaded loaded = starlift::RecordingFile::Load(options.replay);
  if (!loaded.replayable()) {
    out << "replay: " << loaded.error << std::endl;
    return 1;
  }
  std::unique_ptr<Display> display;
  bool window = options.mode() == LaunchOptions::Mode::Window;
  if (window) {
    WindowOptions look;
    look.width = options.width;
    look.height = options.height;
    if (Window::DisplayAvailable()) display = Display::Open(look);
    if (!display) {
      out << "starlift: no window could open; the replay plays headless (see --help)" << std::endl;
      window = false;
    }
  }
  if (!window && (options.offscreen || !options.screenshot.empty())) display = OpenOffscreen(options);
  PlatformSetup::Start(options, window ? PlatformSetup::Audio::Device : PlatformSetup::Audio::Silent);
  content::RegisterScenes();
  starlift::StaticPrefabs::Initialize();  // the menu would have; the run needs the catalogue
  // Straight into the run, as the recording found the game.
  starlift::ReplayDirector::Play(std::move(*loaded.recording), starlift::ReplayDirector::Purpose::Check, false);
  SceneManager::LoadSceneNow(starlift::SceneIndex::kGame);
  // Held by the loop, not this stack (the window loop may run its frames after Run returns).
  struct ReplayRun {
    std::unique_ptr<Display> display;
    ReplayWatcher watcher;
    std::unique_ptr<RunSession> session;
    int status = 0;
  };
  auto run = std::make_shared<ReplayRun>();
  run->display = std::move(display);
  run->session = std::make_unique<RunSession>(&run->watcher, run->display.get(), out,
                                              RunSession::Limits{options.seconds.value_or(0.0), options.screenshot});
  // The verdict is in once the scenes are gone (a replay cut short says so as it goes).
  auto end = [run](int status) {
    run->session.reset();
    ShutDown(run->display);
    run->status = status != 0 ? status : run->watcher.Status();
    starlift::ReplayDirector::Reset();
  };
  if (window)
    GameLoop().Run(*run->session, run->display->window(), [run, end] { end(run->session->Finish()); });
  else
    end(HeadlessLoop().Run(*run->session));
  return run->status;
}

int Program::RunAutomation(const LaunchOptions& options, std::istream& in, std::ostream& out) {
  // Held by the request port, not this stack: in the browser requests come after this returns.
  struct AutomationRun {
    std::unique_ptr<Display> display;
    std::unique_ptr<AutomationServer> server;
  };
  auto run = std::make_shared<AutomationRun>();
  auto setUp = [&options] {
    PlatformSetup::Start(options, PlatformSetup::Audio::Silent);
    content::RegisterScenes();
  };
  if (options.offscreen) {
    run->display = OpenOffscreenWhile(options, setUp);
  } else {
    if (FrameLoop::DrivenByPage()) {
      WindowOptions window;  // the page's canvas: the game shows what the requests do
      window.width = options.width;
      window.height = options.height;
      run->display = Display::Open(window);
    }
    setUp();
  }
  run->server = std::make_unique<AutomationServer>(HeadlessLoop::kDefaultFrameTime);
  Display* view = run->display.get();
  // Where the port shows the picture after each request, the frames need not draw.
  const bool drawEachFrame = !RequestPort::ShowsAfterRequests();
  run->server->runFrame = [view, drawEachFrame](double dt) {
    Engine::RunFrame(dt);
    Resources::RegisterWaiting();  // what the menu's start left for later, a piece a frame
    if (view != nullptr && drawEachFrame) {
      view->Draw();
      view->Present();
    }
  };
  run->server->drawCalls = [view] { return view != nullptr ? view->drawCalls() : 0; };
  PlatformCommands::Screenshot screenshot;
  if (view != nullptr) {
    screenshot = [view](const std::string& file) {
      // Draw the current state again: the picture of the last frame went with its swap.
      view->Draw();
      const bool saved = view->SaveScreenshot(file);
      view->Present();
      return saved;
    };
  }
  PlatformCommands::Register(*run->server, std::move(screenshot));
  // Lets a test wait for a run's verdict: what is still queued and the server's last word.
  run->server->Register("boards", [](const RequestArgs&, AutomationServer::Json& reply) {
    reply["queue"] = starlift::Boards::queued();
    reply["last"] = AutomationServer::Json::parse(starlift::Boards::lastAnswer().dump());
  });
  // The daily run's seed of a day ("date", else today, UTC) as this build works it out.
  run->server->Register("daily", [](const RequestArgs& args, AutomationServer::Json& reply) {
    std::optional<starlift::CalendarDate> day = starlift::DailyRun::Today();
    if (args.Has("date")) day = starlift::DailySeed::Parse(args.String("date"));
    if (!day) throw AutomationError("\"date\" must be a calendar date, YYYY-MM-DD");
    reply["date"] = starlift::DailySeed::Format(*day);
    reply["seed"] = starlift::DailySeed::Of(*day);
  });
  SceneManager::LoadSceneNow(starlift::SceneIndex::kMenu);
  RequestPort::Service service;
  service.answer = [run](const std::string& line) { return run->server->HandleLine(line); };
  service.finished = [run] { return run->server->finished(); };
  service.show = [view] {
    if (view == nullptr) return;
    view->Draw();
    view->Present();
  };
  service.finish = [run] {
    run->server.reset();
    ShutDown(run->display);
  };
  return RequestPort::Serve(std::move(service), in, out);
}

}  // namespace sl::app
