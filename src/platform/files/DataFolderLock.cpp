#include "platform/files/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

}  // namespace

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder) {
  State& state = GetState();
  if (state.fd >= 0 && state.folder == folder) return Outcome::Held;
  Release();
  // Close-on-exec: a program this one starts must not inherit the claim.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Log::Warning("DataFolder: cannot lock " + folder + ": " + std::strerror(errno) +
                 "; another copy of the game could use it at the same time");
    return Outcome::Unlockable;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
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
