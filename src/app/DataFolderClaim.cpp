/*
 * Settles which data folder this process uses and takes its lock, or returns why the game must not
 * start. The order matters: the choice is set first, because the later calls work on it, and the
 * two checks that need no folder on disk come before Path(), which may create one.
 */
#include "app/DataFolderClaim.h"

#include "platform/files/DataFolder.h"
#include "platform/files/DataFolderLock.h"

namespace sl::app {

std::optional<DataFolderClaim::Refusal> DataFolderClaim::Claim(const LaunchOptions& options) {
  if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
  // Checked before Path(), which would try to make the folder.
  if (const std::string problem = DataFolder::Problem(); !problem.empty())
    return Refusal{kNotAFolder, "the data folder " + problem +
                                    "; choose a folder with --data-dir or $STARLIFT_DATA_DIR"};
  // With holder "/a" and folder "/a/b" the message names both; when they are equal, it names the
  // folder once.
  auto inUse = [](const std::string& holder, const std::string& folder) {
    return Refusal{kInUse, "Starlift is already running with the data folder " + holder +
                               (holder == folder ? "" : ", which holds " + folder) +
                               "; close it first, or choose another folder with --data-dir"};
  };
  // Before Path(), which would make the folder inside the one held.
  if (const std::string holder = DataFolderLock::HeldAbove(DataFolder::Chosen()); !holder.empty())
    return inUse(holder, DataFolder::Chosen());
  const std::string folder = DataFolder::Path();
  std::string holder;
  // Only HeldElsewhere refuses the start; any other outcome lets the game go on.
  if (DataFolderLock::Acquire(folder, &holder) == DataFolderLock::Outcome::HeldElsewhere)
    return inUse(holder, folder);
  return std::nullopt;
}

}  // namespace sl::app
