#include "platform/automation/DataCommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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
    if (PlayerPrefs::IsSecret(e.key))
      prefs[e.key] = "(secret)";
    else if (e.kind == PrefKind::Int)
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

void File(const RequestArgs& args, Json& reply) {
  const std::string name = args.String("name");
  // Only files of the data folder itself: a request must not read elsewhere on the disk.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    throw AutomationError("\"name\" must be a file name inside the data folder");
  const std::string path = DataFolder::Join(name);
  // Opened without following a link, and checked on what was opened, so a link out of
  // the folder or a huge file is refused whatever the name pointed at a moment before.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) {
      reply["exists"] = false;
      reply["lines"] = Json::array();
      return;
    }
    if (error == ELOOP) throw AutomationError(name + " is a link, not a file of the data folder");
    throw AutomationError("could not read " + name + ": " + std::strerror(error));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    throw AutomationError(name + " is not a regular file of the data folder");
  if (static_cast<uint64_t>(info.st_size) > DataCommands::kMaxFileBytes)
    throw AutomationError(name + " is larger than " + std::to_string(DataCommands::kMaxFileBytes >> 20) + " MB");
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw AutomationError("could not read " + name + ": " + std::strerror(errno));
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // A file that grows while it is read stops at the limit too.
    if (bytes.size() > DataCommands::kMaxFileBytes)
      throw AutomationError(name + " is larger than " + std::to_string(DataCommands::kMaxFileBytes >> 20) + " MB");
  }
  Json lines = Json::array();
  for (auto& line : Files::SplitLines(bytes)) lines.push_back(std::move(line));
  reply["exists"] = true;
  reply["lines"] = std::move(lines);
}
}  // namespace

void DataCommands::Register(AutomationServer& server) {
  server.Register("prefs", [](const RequestArgs&, Json& r) { Prefs(r); });
  server.Register("prefs.set", [](const RequestArgs& a, Json&) { SetPref(a); });
  server.Register("file", [](const RequestArgs& a, Json& r) { File(a, r); });
}

}  // namespace sl
