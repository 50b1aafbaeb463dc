#pragma once
// The protocol's commands over saved data: prefs, prefs.set and file (a file of the data
// folder, read as lines).
namespace sl {

class AutomationServer;

class DataCommands {
 public:
  static void Register(AutomationServer& server);
};

}  // namespace sl
