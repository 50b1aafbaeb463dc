#pragma once
// The protocol's commands that act as the player's fingers: click, joystick and drag. They
// go through the UI's event system, so only what a player could reach responds.
namespace sl {

class AutomationServer;

class UiCommands {
 public:
  static void Register(AutomationServer& server);
};

}  // namespace sl
