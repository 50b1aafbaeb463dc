#pragma once
// One game process per data folder. Two copies of the game on one folder would each keep
// their own copy of the preferences and the tuning file in memory and overwrite each
// other's purchases, so the first claims the folder with an advisory lock (flock) held for
// the rest of its life. The kernel drops the lock when the process ends, however it ends,
// so a killed game never leaves a stale lock; and the lock is on the folder itself, so
// claiming it writes nothing.
#include <string>

namespace sl {

class DataFolderLock {
 public:
  enum class Outcome {
    Held,           ///< this process holds the folder now
    HeldElsewhere,  ///< another process holds it
    Unlockable,     ///< the folder cannot be opened or locked (logged once)
  };

  /// Claims `folder` for this process until it ends (or Release). Asking again for the
  /// folder already held is Held. A folder inside one another process holds is held
  /// elsewhere too (its files are that game's); `holder` then names the folder held.
  static Outcome Acquire(const std::string& folder, std::string* holder = nullptr);
  /// The nearest folder above `folder` (which need not exist yet) that another process
  /// holds, or "".
  static std::string HeldAbove(const std::string& folder);
  /// Lets go of the folder held, if any.
  static void Release();
  /// The folder held, or "".
  static std::string HeldFolder();
};

}  // namespace sl
