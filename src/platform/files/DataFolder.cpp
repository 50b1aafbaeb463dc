/*
 * Picks the folder for saved data and keeps the choice for the whole process. A path given to
 * Set() wins over the environment. Path() creates the chosen folder and stores it as resolved, and
 * from then on Chosen(), Problem() and Join() stay with that answer even if the environment
 * changes. Set() drops the stored answer and raises the change count.
 */
#include "platform/files/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"

namespace sl {

namespace fs = std::filesystem;

namespace {

struct State {
  unsigned changes = 0;
  std::string overridePath;
  std::optional<std::string> resolved;  // set once the folder has been chosen and made
};

State& GetState() {
  static State state;
  return state;
}

// An empty variable counts as unset; the XDG rules also ignore relative paths.
std::string Env(const char* name, bool mustBeAbsolute) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  if (mustBeAbsolute && value[0] != '/') return {};
  return value;
}

std::string HomeFolder() {
  std::string home = Env("HOME", false);
  if (!home.empty()) return home;
  // Without HOME the user database is asked. Its entry lives in storage that later calls may
  // overwrite, so the folder is returned as a copy.
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return {};
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  // Fixing the path against the current directory now keeps it the same after a later change of
  // directory. If that fails, the path stays as given.
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

void DataFolder::Set(const std::string& path) {
  State& state = GetState();
  state.overridePath = path.empty() ? std::string() : Absolute(path);
  state.resolved.reset();
  ++state.changes;
}

unsigned DataFolder::changes() { return GetState().changes; }

std::string DataFolder::FromEnvironment() {
  // A relative path is accepted here and made absolute, unlike one in XDG_DATA_HOME, which is
  // skipped.
  if (std::string dir = Env("STARLIFT_DATA_DIR", false); !dir.empty()) return Absolute(dir);
  if (std::string xdg = Env("XDG_DATA_HOME", true); !xdg.empty())
    return (fs::path(xdg) / "starlift").string();
  std::string home = HomeFolder();
  if (home.empty()) {
    Log::Warning("DataFolder: no home folder; keeping data in ./starlift-data");
    return Absolute("starlift-data");
  }
  return (fs::path(home) / ".local" / "share" / "starlift").string();
}

std::string DataFolder::Chosen() {
  const State& state = GetState();
  if (state.resolved) return *state.resolved;
  return state.overridePath.empty() ? FromEnvironment() : state.overridePath;
}

std::string DataFolder::Problem() {
  const std::string path = Chosen();
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0)
    return S_ISDIR(info.st_mode) ? std::string() : path + " is a file, not a folder";
  if (errno == ENOTDIR) return path + " runs through a file, not a folder";
  return {};  // missing (made on first use) or out of reach (logged when it is made)
}

std::string DataFolder::Path() {
  State& state = GetState();
  if (state.resolved) return *state.resolved;
  std::string path = Chosen();
  std::error_code error;
  fs::create_directories(path, error);
  if (error)
    Log::Error("DataFolder: cannot create " + path + ": " + error.message() +
               "; saved data may not last");
  // Stored even when creation failed, so the error is logged once and later callers get the same
  // path until Set().
  state.resolved = path;
  return path;
}

std::string DataFolder::Join(const std::string& name) {
  return (fs::path(Path()) / name).string();
}

}  // namespace sl
