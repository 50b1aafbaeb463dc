/*
 * Checks that a data folder can be claimed by one process at a time, that the claim ends with its
 * holder, and that unusable paths are reported. The claim and the chosen folder belong to the
 * whole process, so rivals are played by forked children and the fixture releases the claim after
 * each test. A child reports its result through its exit status or a pipe. The last test needs no
 * claim: it sets the data folder to various paths and reads the problem text.
 */
#include "platform/files/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"

namespace sl {
namespace {

using Outcome = DataFolderLock::Outcome;

// What Acquire gives in a separate process (a forked child, which first drops its copy of
// whatever this process holds); `then` runs in the child after it.
Outcome AcquireInChild(const std::string& folder, const std::function<void()>& then = {}) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The fork copies the parent's claim state, so without this the child could take the folder
    // for its own; the parent's claim has to survive it.
    DataFolderLock::Release();
    const Outcome outcome = DataFolderLock::Acquire(folder);
    if (then) then();
    ::_exit(static_cast<int>(outcome));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The outcome travels as the child's exit code. A child that ended by a signal has none, and
  // counts as Unlockable.
  return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : Outcome::Unlockable;
}

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    DataFolderLock::Release();
    // Empties the log of what this test caused, so a later test that counts messages starts from
    // nothing.
    Log::TakeRecent();
    Log::SetQuiet(false);
  }
  test::TempFolder folder;
};

TEST_F(DataFolderLockTest, OneProcessAtATimeHoldsTheFolder) {
  ASSERT_EQ(DataFolderLock::Acquire(folder.Path()), Outcome::Held);
  EXPECT_EQ(DataFolderLock::Acquire(folder.Path()), Outcome::Held) << "asking again is fine";
  EXPECT_EQ(DataFolderLock::HeldFolder(), folder.Path());
  EXPECT_EQ(AcquireInChild(folder.Path()), Outcome::HeldElsewhere);
  // The inner folder does not exist here; the claim on the folder above it is enough to refuse it.
  EXPECT_EQ(AcquireInChild(folder.Path() + "/replays/inner"), Outcome::HeldElsewhere) << "nor one inside it";

  // Another folder is free to others; letting go frees this one.
  test::TempFolder other;
  EXPECT_EQ(AcquireInChild(other.Path()), Outcome::Held);
  DataFolderLock::Release();
  EXPECT_EQ(AcquireInChild(folder.Path()), Outcome::Held);
  EXPECT_TRUE(folder.Names().empty()) << "claiming a folder writes nothing into it";
}

TEST_F(DataFolderLockTest, AProgramTheGameStartsHoldsNoClaim) {
  // popen runs a shell and then ls, which would inherit any descriptor on the folder that was not
  // marked to close on exec.
  ASSERT_EQ(DataFolderLock::Acquire(folder.Path()), Outcome::Held);
  // What the started program has open: its own descriptors, as the kernel names them.
  FILE* pipe = ::popen("ls -l /proc/self/fd/", "r");
  ASSERT_NE(pipe, nullptr);
  std::string open;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) open.append(buffer, n);
  ::pclose(pipe);
  // Each line of the listing shows where a descriptor leads, so an inherited one would show the
  // folder's path.
  EXPECT_EQ(open.find(folder.Path()), std::string::npos) << open;
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesNoLockBehind) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const bool held = DataFolderLock::Acquire(folder.Path()) == Outcome::Held;
    // Tells the parent whether the claim succeeded, since this child never exits by itself to
    // return an outcome.
    const char byte = held ? 1 : 0;
    (void)!::write(ready[1], &byte, 1);
    ::pause();  // holds the folder until killed
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child has tried to claim the folder, so the attempt below cannot get there
  // first.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_EQ(DataFolderLock::Acquire(folder.Path()), Outcome::HeldElsewhere);

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // The wait above matters: once the child is reaped its descriptors are closed, so a claim
  // resting on them is gone by now.
  EXPECT_EQ(DataFolderLock::Acquire(folder.Path()), Outcome::Held);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(DataFolderLockTest, AFolderThatIsNotThereCannotBeLocked) {
  EXPECT_EQ(DataFolderLock::Acquire(folder.Join("missing")), Outcome::Unlockable);
  const auto log = Log::TakeRecent();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot lock"), std::string::npos) << log[0];
  EXPECT_EQ(DataFolderLock::HeldFolder(), "");
}

TEST_F(DataFolderLockTest, ProblemNamesAPathThatIsNoFolder) {
  test::TempFolder::WriteBytes(folder.Join("plain"), "not a folder");
  struct Case {
    std::string path;
    const char* problem;  // part of the text, or nullptr for none
  };
  const Case cases[] = {
      {folder.Path(), nullptr},
      {folder.Join("not-yet"), nullptr},
      {folder.Join("plain"), "is a file, not a folder"},
      {folder.Join("plain/inside"), "runs through a file"},
  };
  for (const Case& c : cases) {
    DataFolder::Set(c.path);
    const std::string problem = DataFolder::Problem();
    // A null entry means no problem is expected, even for a folder not made yet; the others must
    // name both the reason and the path.
    if (c.problem == nullptr) {
      EXPECT_EQ(problem, "") << c.path;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.path << ": " << problem;
      EXPECT_NE(problem.find(c.path), std::string::npos) << problem;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Join("not-yet"))) << "Problem() makes nothing";
  DataFolder::Set("");
}

}  // namespace
}  // namespace sl
