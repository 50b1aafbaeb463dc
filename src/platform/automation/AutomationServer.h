#pragma once
// The automation protocol: one JSON object per line in, exactly one JSON object per line
// out. The server only parses, dispatches and formats; commands are handlers registered by
// name (SceneCommands, DataCommands, UiCommands, PlatformCommands), so each group wires its
// own.
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/automation/RequestArgs.h"

namespace sl {

class AutomationServer {
 public:
  using Json = nlohmann::ordered_json;
  /// Fills `reply` (which already holds "ok":true); throws AutomationError to refuse.
  using Handler = std::function<void(const RequestArgs& args, Json& reply)>;

  /// Frame time of every frame the protocol runs unless a request gives its own "dt".
  explicit AutomationServer(double frameTime = 1.0 / 60.0);
  AutomationServer(const AutomationServer&) = delete;  // handlers point back at it
  AutomationServer& operator=(const AutomationServer&) = delete;

  /// Answers one request line with exactly one JSON line (no newline).
  std::string HandleLine(const std::string& line);
  /// Reads requests until end of input, a "quit" or the game quitting; returns the exit
  /// status (0).
  int Serve(std::istream& in, std::ostream& out);

  /// Adds or replaces a command.
  void Register(const std::string& command, Handler handler);
  /// A command that answers {"ok":false,"error":"not available yet"} until wired.
  void RegisterUnavailable(const std::string& command);
  std::vector<std::string> Commands() const;

  /// Runs one frame of dt seconds: the engine's frame, then drawing when there is a view.
  void RunFrame(double dt) const { runFrame(dt); }
  double frameTime() const { return frameTime_; }
  /// Ends the session after the current reply.
  void RequestQuit() { quit_ = true; }
  bool finished() const;

  // Seams filled by the program as the platform modules are wired; empty by default.
  std::function<void(double)> runFrame;
  /// Clip names played since the last call ("state" → "sounds").
  std::function<std::vector<std::string>()> takeSounds;
  /// Lengths in ms of the buzzes asked for since the last call ("state" → "vibrations").
  std::function<std::vector<int>()> takeVibrations;
  /// Draw calls of the last drawn frame ("state" → "drawCalls").
  std::function<int()> drawCalls;

 private:
  double frameTime_;
  bool quit_ = false;
  std::map<std::string, Handler> handlers_;
};

}  // namespace sl
