/*
 * Connects the automation server to sound, vibration, screenshots and the ad service. Register
 * fills the seams that the "state" reply draws on and adds two commands, whose functions throw
 * AutomationError to refuse and otherwise fill the reply. The ad command applies its changes first
 * and reports afterwards, so its reply already shows them.
 */
#include "platform/automation/PlatformCommands.h"

#include "platform/ads/LocalAdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Haptics.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationServer.h"

namespace sl {

namespace {
using Json = AutomationServer::Json;

void TakeScreenshot(const PlatformCommands::Screenshot& screenshot, const RequestArgs& args,
                    Json& reply) {
  const std::string file = args.String("file");
  if (!screenshot) throw AutomationError("screenshots need --offscreen");
  if (!screenshot(file)) throw AutomationError("could not write " + file);
  reply["file"] = file;
}

// The built-in rewarded-video service: readiness, and the result of the next video
// ("result": 0 failed, 1 skipped, 2 finished; null plays the next one normally).
void Ads(const RequestArgs& args, Json& reply) {
  // The cast gives null for any other ad service, so the request is refused before anything
  // changes.
  auto* ads = dynamic_cast<LocalAdService*>(&AdService::Current());
  if (ads == nullptr) throw AutomationError("the ad service in use is not the built-in one");
  if (args.Has("ready")) ads->SetReady(args.Bool("ready"));
  if (args.Has("result")) {
    // Null has to be caught before Int, which takes only a whole number. Leaving the key out keeps
    // the result already set.
    if (args.Value("result").is_null()) ads->SetNextResult(std::nullopt);
    else ads->SetNextResult(static_cast<ShowResult>(args.Int("result", 0, 2)));
  }
  reply["supported"] = ads->IsSupported();
  reply["initialized"] = ads->initialized();
  reply["ready"] = ads->switchedReady();
  reply["showing"] = ads->showing();
  reply["shown"] = ads->shownCount();
  if (ads->nextResult()) reply["result"] = static_cast<int>(*ads->nextResult());
  else reply["result"] = nullptr;
}
}  // namespace

void PlatformCommands::Register(AutomationServer& server, Screenshot screenshot) {
  server.takeSounds = [] { return AudioSystem::TakePlayedNames(); };
  server.takeVibrations = [] { return Haptics::TakeRecent(); };
  // Registered even when the function is empty, so the command can answer with a reason.
  server.Register("screenshot", [screenshot = std::move(screenshot)](const RequestArgs& a,
                                                                      Json& r) {
    TakeScreenshot(screenshot, a, r);
  });
  server.Register("ads", Ads);
}

}  // namespace sl
