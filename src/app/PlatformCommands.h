#pragma once
// The protocol's commands that reach past the engine core: sounds and draw calls for
// "state", screenshots, and (as their modules arrive) taps, the joystick, scroll drags,
// the ad service, preferences and files.
namespace sl::app {

class AutomationServer;
class Display;

class PlatformCommands {
 public:
  /// display is null without --offscreen (then draw calls read 0 and screenshots refuse).
  static void Register(AutomationServer& server, Display* display);
};

}  // namespace sl::app
