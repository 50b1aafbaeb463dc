#include "app/Program.h"

#include <ostream>

#include "app/Autopilot.h"
#include "app/DataFolderClaim.h"
#include "app/Display.h"
#include "app/GameLoop.h"
#include "app/HeadlessLoop.h"
#include "app/IdlePilot.h"
#include "app/PlatformSetup.h"
#include "app/RunSession.h"
#include "content/Scenes.h"
#include "platform/automation/AutomationServer.h"
#include "platform/automation/PlatformCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "runsetup/StaticPrefabs.h"

namespace sl::app {

namespace {
// Everything the scenes made goes before the window (and its GL context) does.
void ShutDown(std::unique_ptr<Display>& display) {
  SceneManager::Reset();
  Resources::Clear();
  Engine::Reset();
  PlatformSetup::ShutDown();
  display.reset();
}

std::unique_ptr<Display> OpenOffscreen(const LaunchOptions& options) {
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = true;
  return Display::Open(window);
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

  PlatformSetup::Start(options, PlatformSetup::Audio::Device);
  content::RegisterScenes();
  SceneManager::LoadSceneNow(content::kMenuScene);
  std::unique_ptr<Autopilot> pilot = options.autopilot ? Autopilot::Create() : nullptr;
  if (pilot) pilot->Begin();
  RunSession session(pilot.get(), display.get(), out,
                     {options.seconds.value_or(0.0), options.screenshot});
  const int status = GameLoop().Run(session, display->window());
  ShutDown(display);
  return status;
}

int Program::RunHeadless(const LaunchOptions& options, std::ostream& out) {
  std::unique_ptr<Display> display;
  if (options.offscreen || !options.screenshot.empty()) display = OpenOffscreen(options);
  PlatformSetup::Start(options, PlatformSetup::Audio::Silent);
  content::RegisterScenes();
  SceneManager::LoadSceneNow(content::kMenuScene);
  std::unique_ptr<Autopilot> pilot =
      options.autopilot ? Autopilot::Create() : std::make_unique<IdlePilot>();
  pilot->Begin();
  RunSession session(pilot.get(), display.get(), out,
                     {options.seconds.value_or(kDefaultHeadlessSeconds), options.screenshot});
  const int status = HeadlessLoop().Run(session);
  ShutDown(display);
  return status;
}

int Program::RunAutomation(const LaunchOptions& options, std::istream& in, std::ostream& out) {
  std::unique_ptr<Display> display;
  if (options.offscreen) display = OpenOffscreen(options);
  PlatformSetup::Start(options, PlatformSetup::Audio::Silent);
  content::RegisterScenes();
  int status = 0;
  {
    AutomationServer server(HeadlessLoop::kDefaultFrameTime);
    Display* view = display.get();
    server.runFrame = [view](double dt) {
      Engine::RunFrame(dt);
      if (view != nullptr) {
        view->Draw();
        view->Present();
      }
    };
    server.drawCalls = [view] { return view != nullptr ? view->drawCalls() : 0; };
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
    PlatformCommands::Register(server, std::move(screenshot));
    SceneManager::LoadSceneNow(content::kMenuScene);
    status = server.Serve(in, out);
  }
  ShutDown(display);
  return status;
}

}  // namespace sl::app
