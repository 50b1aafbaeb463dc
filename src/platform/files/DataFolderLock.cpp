#include "platform/files/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace sl {

namespace {

struct State {
  int fd = -1;
  std::string folder;
};

State& GetState() {
  static State state;
  return state;
}

int LockNow(int fd, int how) {
  int rc;
  do rc = ::flock(fd, how | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc;
}

}  // namespace

// Each folder above is asked for a shared lock let go at once: a holder's exclusive lock
// refuses it.
std::string DataFolderLock::HeldAbove(const std::string& folder) {
  std::error_code error;
  std::filesystem::path at = std::filesystem::weakly_canonical(folder, error);
  if (error) return {};
  if (!at.has_filename()) at = at.parent_path();  // "data/" is "data"
  for (at = at.parent_path(); !at.empty(); at = at.parent_path()) {
    const int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      const bool held = LockNow(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
      ::close(fd);  // drops the shared lock, if it was had
      if (held) return at.string();
    }
    if (at == at.root_path()) break;
  }
  return {};
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder, std::string* holder) {
  State& state = GetState();
  if (state.fd >= 0 && state.folder == folder) return Outcome::Held;
  Release();
  if (const std::string above = HeldAbove(folder); !above.empty()) {
    if (holder != nullptr) *holder = above;
    return Outcome::HeldElsewhere;
  }
  // Close-on-exec: a program this one starts must not inherit the claim.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Log::Warning("DataFolder: cannot lock " + folder + ": " + std::strerror(errno) +
                 "; another copy of the game could use it at the same time");
    return Outcome::Unlockable;
  }
  if (LockNow(fd, LOCK_EX) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      if (holder != nullptr) *holder = folder;
      return Outcome::HeldElsewhere;
    }
    // Some network file systems have no locks; the game still runs there.
    Log::Warning("DataFolder: cannot lock " + folder + ": " + std::strerror(error) +
                 "; another copy of the game could use it at the same time");
    return Outcome::Unlockable;
  }
  state.fd = fd;
  state.folder = folder;
  return Outcome::Held;
}

void DataFolderLock::Release() {
  State& state = GetState();
  if (state.fd >= 0) ::close(state.fd);  // closing the last descriptor drops the lock
  state.fd = -1;
  state.folder.clear();
}

std::string DataFolderLock::HeldFolder() { return GetState().folder; }

}  // namespace sl
