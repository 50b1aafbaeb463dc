/*
 * Answers commands over the preferences and the files of the data folder. Register ties each
 * command name to a local function, which fills the reply or stores a value and refuses a bad
 * request by throwing AutomationError. Nothing is cached here, so each request asks the stores
 * again.
 */
#include "platform/automation/DataCommands.h"

#include <climits>

#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationServer.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sl {

namespace {
using Json = AutomationServer::Json;

void Prefs(Json& reply) {
  Json prefs = Json::object();
  for (const PrefEntry& e : PlayerPrefs::AllEntries()) {
    // The JSON type carries the kind: an Int goes out as a number, anything else as a string.
    if (e.kind == PrefKind::Int)
      prefs[e.key] = e.intValue;
    else
      prefs[e.key] = e.stringValue;
  }
  reply["prefs"] = std::move(prefs);
}

void SetPref(const RequestArgs& args) {
  const std::string key = args.String("key");
  // An empty key is no preference the game could ever read.
  if (key.empty()) throw AutomationError("\"key\" must be a non-empty string");
  // Equal means that both or neither were given, so past this test exactly one value is there to
  // store.
  if (args.Has("int") == args.Has("string"))
    throw AutomationError("prefs.set needs one of \"int\" or \"string\"");
  if (args.Has("int"))
    PlayerPrefs::SetInt(key, static_cast<int>(args.Int("int", INT_MIN, INT_MAX)));
  else
    PlayerPrefs::SetString(key, args.String("string"));
}

// The explicit length 3 in the name check keeps the zero byte in the set; without it the string
// would end after the backslash.
void File(const RequestArgs& args, Json& reply) {
  const std::string name = args.String("name");
  // Only files of the data folder itself: a request must not read elsewhere on the disk.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    throw AutomationError("\"name\" must be a file name inside the data folder");
  const std::string path = DataFolder::Join(name);
  // A missing file is a normal answer, exists false with no lines; one that exists but cannot be
  // read is an error.
  const bool exists = Files::Exists(path);
  Json lines = Json::array();
  if (exists) {
    auto read = Files::TryReadAllLines(path);
    if (!read) throw AutomationError("could not read " + name);
    for (auto& line : *read) lines.push_back(line);
  }
  reply["exists"] = exists;
  reply["lines"] = std::move(lines);
}
}  // namespace

void DataCommands::Register(AutomationServer& server) {
  server.Register("prefs", [](const RequestArgs&, Json& r) { Prefs(r); });
  server.Register("prefs.set", [](const RequestArgs& a, Json&) { SetPref(a); });
  server.Register("file", [](const RequestArgs& a, Json& r) { File(a, r); });
}

}  // namespace sl
