#pragma once
// Groups preference changes that belong together (a run's scores, coins and record): every
// set, deletion and table row made while one is alive reaches the file in one SQLite
// transaction when the outermost one ends, so a kill keeps all of them or none.
#include "platform/prefs/PlayerPrefs.h"

namespace sl {

class PrefsTransaction {
 public:
  PrefsTransaction() { PlayerPrefs::BeginTransaction(); }
  ~PrefsTransaction() {
    if (!ended_) PlayerPrefs::EndTransaction();
  }
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  /// Ends it now; true when the changes reached the file (see PlayerPrefs::EndTransaction).
  bool Commit() {
    ended_ = true;
    return PlayerPrefs::EndTransaction();
  }

 private:
  bool ended_ = false;
};

}  // namespace sl
