#pragma once
// Power cuts in the middle of preference saves: a child process does some work that saves
// and is killed right after statement `cut` of those saves, for cut = 1, 2, ... until the
// work ends before its cut; after each, the parent looks at what the file holds. A save
// that is one transaction then shows all of it or none, whichever statement the cut hit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/files/Files.h"
#include "platform/prefs/PrefsDatabase.h"

namespace sl::test {

/// In the child: from now on, the process dies right after the `cut`-th statement of a save,
/// or, with `filesToo`, the `cut`-th of those statements and the renames that put written
/// files in place (Files::WriteAllBytes), counted together.
inline std::function<void()> cutStep;

/// A place in the test's own work that counts as a statement (a file removed, say).
inline void CutPoint() {
  if (cutStep) cutStep();
}

inline void CutAfterStatement(int cut, bool filesToo = false) {
  auto statements = std::make_shared<int>(0);
  cutStep = [statements, cut] {
    if (++*statements == cut) raise(SIGKILL);
  };
  PrefsDatabase::afterStatementForTests = [] { CutPoint(); };
  if (filesToo)
    Files::SetDurabilityCalls({::fsync, [](const char* from, const char* to) {
                                 const int result = ::rename(from, to);
                                 CutPoint();
                                 return result;
                               }});
}

/// For cut = 1, 2, ...: a child process runs `work(cut)`, which calls CutAfterStatement(cut)
/// where the saves that count begin, and ends with status 0; then `check(cut, cutOff)` runs
/// in this process, told whether the child died at its cut. Stops after the first child that
/// was not cut off; returns how many were.
inline int ForEachSaveCut(const std::function<void(int cut)>& work,
                          const std::function<void(int cut, bool cutOff)>& check, int maxCuts = 200) {
  for (int cut = 1; cut <= maxCuts; ++cut) {
    SCOPED_TRACE("cut after statement " + std::to_string(cut));
    const pid_t child = fork();
    if (child < 0) {
      ADD_FAILURE() << "cannot fork";
      return 0;
    }
    if (child == 0) {
      work(cut);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const bool cutOff = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!cutOff && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ADD_FAILURE() << "the work failed: " << status;
    check(cut, cutOff);
    if (!cutOff) return cut - 1;
  }
  ADD_FAILURE() << "the work did not end within " << maxCuts << " cuts";
  return maxCuts;
}

}  // namespace sl::test
