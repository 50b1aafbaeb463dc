/*
 * Connects sound names, draw counts and the screenshot command to the automation server. The
 * callbacks hold the raw display pointer, so a display that is given must live as long as the
 * server may call them.
 */
#include "app/PlatformCommands.h"

#include "app/AutomationError.h"
#include "app/AutomationServer.h"
#include "app/Display.h"
#include "platform/audio/AudioSystem.h"

namespace sl::app {

namespace {
using Json = AutomationServer::Json;

void Screenshot(Display* display, const RequestArgs& args, Json& reply) {
  const std::string file = args.String("file");
  if (display == nullptr) throw AutomationError("screenshots need --offscreen");
  // Draw the current state again: the picture of the last frame went with its swap.
  display->Draw();
  // Saved between Draw and Present, while the picture is still there to read; a failure is thrown
  // only after the swap, so the frame is completed either way.
  const bool saved = display->SaveScreenshot(file);
  display->Present();
  if (!saved) throw AutomationError("could not write " + file);
  reply["file"] = file;
}
}  // namespace

void PlatformCommands::Register(AutomationServer& server, Display* display) {
  server.takeSounds = [] { return AudioSystem::TakePlayedNames(); };
  server.drawCalls = [display] { return display != nullptr ? display->drawCalls() : 0; };
  server.Register("screenshot",
                  [display](const RequestArgs& a, Json& r) { Screenshot(display, a, r); });
}

}  // namespace sl::app
