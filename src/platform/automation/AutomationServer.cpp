/*
 * Turns request lines into reply lines by looking up "cmd" in a map of handlers. The constructor
 * fills the map from the command groups, and a later Register under the same name replaces the
 * earlier handler. HandleLine checks the request step by step, then runs the handler and turns
 * standard exceptions into failure replies, so Serve can go on to the next line. Serve tests for
 * the end of the session before it reads, so the reply to a quitting request is still written.
 */
#include "platform/automation/AutomationServer.h"

#include <istream>
#include <ostream>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DataCommands.h"
#include "platform/automation/RequestLine.h"
#include "platform/automation/SceneCommands.h"
#include "platform/automation/UiCommands.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace sl {

namespace {
std::string Failure(const std::string& message) {
  AutomationServer::Json reply = AutomationServer::Json::object();
  reply["ok"] = false;
  reply["error"] = message;
  // A message may hold invalid UTF-8, such as a character cut in half by substr; the replace mode
  // substitutes it where the default mode would throw.
  return reply.dump(-1, ' ', false, AutomationServer::Json::error_handler_t::replace);
}
}  // namespace

AutomationServer::AutomationServer(double frameTime)
    : runFrame([](double dt) { Engine::RunFrame(dt); }), frameTime_(frameTime) {
  SceneCommands::Register(*this);
  DataCommands::Register(*this);
  UiCommands::Register(*this);
  // Wired by PlatformCommands when the program has what they need.
  for (const char* command : {"ads", "screenshot"}) RegisterUnavailable(command);
}

void AutomationServer::Register(const std::string& command, Handler handler) {
  handlers_[command] = std::move(handler);
}

// The placeholder is an ordinary entry in the map, so Commands lists it and a later Register takes
// its place.
void AutomationServer::RegisterUnavailable(const std::string& command) {
  Register(command, [](const RequestArgs&, Json&) { throw AutomationError("not available yet"); });
}

std::vector<std::string> AutomationServer::Commands() const {
  std::vector<std::string> names;
  for (auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

bool AutomationServer::finished() const { return quit_ || Application::quitRequested(); }

std::string AutomationServer::HandleLine(const std::string& line) {
  RequestLine::Parsed parsed = RequestLine::Parse(line);
  if (!parsed.error.empty()) return Failure(parsed.error);
  Json& request = parsed.value;
  if (request.is_discarded()) return Failure("not a JSON object: " + line.substr(0, 80));
  if (!request.is_object()) return Failure("a request is a JSON object with a \"cmd\"");
  auto cmd = request.find("cmd");
  if (cmd == request.end() || !cmd->is_string())
    return Failure("missing \"cmd\" (a string naming the command)");
  auto handler = handlers_.find(cmd->get<std::string>());
  if (handler == handlers_.end())
    return Failure("unknown command \"" + cmd->get<std::string>() + "\"");
  // If the handler throws, whatever it had filled in is dropped, because Failure builds a reply of
  // its own.
  Json reply = Json::object();
  reply["ok"] = true;
  try {
    handler->second(RequestArgs(request), reply);
  } catch (const AutomationError& e) {
    return Failure(e.what());
  } catch (const std::exception& e) {
    // Game code or a JSON conversion refused the request; the session goes on.
    return Failure(std::string("failed: ") + e.what());
  }
  return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int AutomationServer::Serve(std::istream& in, std::ostream& out) {
  std::string line;
  while (!finished() && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << HandleLine(line) << '\n';
    // A client that waits for each answer before it sends the next request would hang on a
    // buffered reply.
    out.flush();
  }
  return 0;
}

}  // namespace sl
