/*
 * Tries the possible places in a fixed order and returns the first path that is a regular file
 * this process may execute.
 */
#include "server/GameBinary.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace starlift::server {
namespace {

// Directories can pass the X_OK test too, hence the file check; the error_code overload makes a
// missing path false instead of an exception.
bool Runnable(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string GameBinary::Find(const std::string& named) {
  std::error_code error;
  if (!named.empty()) {
    const std::filesystem::path path = std::filesystem::absolute(named, error);
    // A named binary that cannot run gives "" at once, without falling back to the other places.
    return Runnable(path) ? path.string() : std::string();
  }
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && Runnable(self.parent_path() / "starlift")) return (self.parent_path() / "starlift").string();
  if (Runnable("/usr/games/starlift")) return "/usr/games/starlift";
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && Runnable(std::filesystem::path(folder) / "starlift"))
      return (std::filesystem::path(folder) / "starlift").string();
  return {};
}

}  // namespace starlift::server
