/*
 * Settles which data folder the process uses and turns an unusable or occupied one into a Refusal.
 * The order matters: the option is applied first, so that the check and the lock both concern the
 * chosen folder.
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
  const std::string folder = DataFolder::Path();
  // Only HeldElsewhere refuses the start; any other outcome lets the game go on.
  if (DataFolderLock::Acquire(folder) == DataFolderLock::Outcome::HeldElsewhere)
    return Refusal{kInUse, "Starlift is already running with the data folder " + folder +
                               "; close it first, or choose another folder with --data-dir"};
  return std::nullopt;
}

}  // namespace sl::app
