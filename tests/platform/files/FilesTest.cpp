/*
 * Checks reading and writing of whole files: how bytes become lines, what is reported on failure,
 * and that a write replaces a file completely or leaves the old one. The failure tests provoke
 * real errors with a file size limit, odd targets, replaced system calls and a child killed in
 * mid-write. Most then look at the same two things, the content under the target name and whether
 * a temporary file remains. Log messages are counted, so the log is drained before the step being
 * measured.
 */
#include "platform/files/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/core/Log.h"
#include "platform/files/TempFolder.h"

namespace sl {
namespace {

using Lines = std::vector<std::string>;
using test::TempFolder;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::TakeRecent();
  }
  void TearDown() override { Log::SetQuiet(false); }

  TempFolder folder;
};

TEST_F(FilesTest, ReadSplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // A carriage return followed by a line feed is one end, but the reverse order is two. So in
  // "a\r\r\nb" the first return ends "a" and the pair ends an empty line, giving "a", "" and "b".
  // An end at the very end of the file starts no further line, and a leading UTF-8 byte order mark
  // is dropped.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\n", {""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\xEF\xBB\xBF{\"name\":\"Base\"}\r\n", {"{\"name\":\"Base\"}"}},
  };
  for (const Case& c : cases) {
    std::string path = folder.Join("lines.txt");
    TempFolder::WriteBytes(path, c.bytes);
    EXPECT_EQ(Files::ReadAllLines(path), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST_F(FilesTest, WriteThenReadGivesTheSameLinesAndLeavesNothingElse) {
  std::string path = folder.Join("settings.JSON");
  const Lines lines = {"{\"name\":\"Base\"}", "", "Ünïcode ✓", "last"};
  ASSERT_TRUE(Files::WriteAllLines(path, lines));
  // Every line is written with a line feed after it, the last one too, so the empty second line
  // shows as two feeds in a row.
  EXPECT_EQ(TempFolder::ReadBytes(path), "{\"name\":\"Base\"}\n\nÜnïcode ✓\nlast\n");
  EXPECT_EQ(Files::ReadAllLines(path), lines);
  // A shorter text over a longer one must leave no tail of the old behind.
  ASSERT_TRUE(Files::WriteAllLines(path, {"shorter"}));
  EXPECT_EQ(Files::ReadAllLines(path), Lines{"shorter"});
  EXPECT_EQ(folder.Names(), Lines{"settings.JSON"});
  EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(FilesTest, BytesGoAndComeBackExactlyNulsAndLineEndsIncluded) {
  std::string path = folder.Join("last.replay");
  // The length is given because the text holds NUL bytes, at which a plain literal would stop: two
  // letters, five special bytes and four letters make 11.
  const std::string bytes("SL\0\r\n\xff\x00tail", 11);
  ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
  EXPECT_EQ(Files::TryReadAllBytes(path), bytes);
  ASSERT_TRUE(Files::WriteAllBytes(path, ""));
  // An existing empty file gives an empty string, which is distinct from the missing file's empty
  // optional below.
  EXPECT_EQ(Files::TryReadAllBytes(path), std::string());
  EXPECT_FALSE(Files::TryReadAllBytes(folder.Join("missing")).has_value());
  EXPECT_EQ(folder.Names(), Lines{"last.replay"});
  EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(FilesTest, MissingFileReadsEmptyQuietlyAndFolderIsNoFile) {
  std::string missing = folder.Join("missing");
  EXPECT_FALSE(Files::Exists(missing));
  EXPECT_FALSE(Files::TryReadAllLines(missing).has_value());
  EXPECT_TRUE(Files::ReadAllLines(missing).empty());
  EXPECT_TRUE(Log::TakeRecent().empty());

  EXPECT_FALSE(Files::Exists(folder.Path()));
  // A missing file is an ordinary case and logs nothing, while trying to read a folder is a
  // mistake and logs one line.
  EXPECT_FALSE(Files::TryReadAllLines(folder.Path()).has_value());
  EXPECT_EQ(Log::TakeRecent().size(), 1u);
}

// Keeps files from growing past `bytes` until destroyed, the way a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the code under test can handle.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Lowers the soft limit only. The hard one stays, so the destructor may raise the soft one
    // again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndSaysSoOnce) {
  const Lines old = {"old one", "old two"};
  // With line feeds this comes to 20000 times 101, or 2,020,000 bytes, far over the 65,536 allowed
  // below, so the write breaks off part way.
  const Lines big(20000, std::string(100, 'n'));
  struct Case {
    const char* what;
    // Runs after "a" has been written anew, so the last row can use that file as if it were a
    // folder.
    std::function<std::string()> setUp;  // returns the path to write
    Lines lines;
    const char* says;  // part of the error line
  };
  const Case cases[] = {
      {"line holding a line break", [&] { return folder.Join("a"); }, {"one\ntwo"}, "line break"},
      {"disk full half-way",
       [&] { return folder.Join("a"); }, big, "the old file is kept"},
      {"folder missing", [&] { return folder.Join("nowhere/a"); }, {"x"}, "No such file"},
      {"target is a folder",
       [&] {
         std::filesystem::create_directories(folder.Join("dir/inside"));
         return folder.Join("dir");
       },
       {"x"}, "is a folder, not a file; nothing was written"},
      {"target runs through a file", [&] { return folder.Join("a/b"); }, {"x"},
       "runs through a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Files::WriteAllLines(folder.Join("a"), old));
    std::string path = c.setUp();
    // Drops messages from the preparation, so the single line expected below must come from the
    // failed write.
    Log::TakeRecent();
    {
      // Only the disk-full case writes more than this.
      FileSizeLimit limit(64 * 1024);
      EXPECT_FALSE(Files::WriteAllLines(path, c.lines));
    }
    // The limit ended with the block above, so nothing from here on is held back by it.
    const auto log = Log::TakeRecent();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.says), std::string::npos) << log[0];
    // Holds for the rows that aimed at another path too: "a" must come through each failure
    // unchanged.
    EXPECT_EQ(Files::ReadAllLines(folder.Join("a")), old);
    auto names = folder.Names();
    // The folder made by the "target is a folder" row stays for the rows after it, so it is not
    // counted as a leftover.
    std::erase(names, "dir");
    EXPECT_EQ(names, Lines{"a"}) << "temporary file left behind";
  }
}

TEST_F(FilesTest, ReadLinesSaysWhyAFileIsNotReadAndReadsNoHugeFile) {
  using Status = Files::ReadLinesResult::Status;
  TempFolder::WriteBytes(folder.Join("small"), "one\ntwo\n");
  TempFolder::WriteBytes(folder.Join("big"), std::string(101, 'x'));
  std::filesystem::create_directory(folder.Join("dir"));
  // Nobody writes to this pipe, so an ordinary open for reading would wait forever; the kind of
  // file has to be found out without that.
  ASSERT_EQ(::mkfifo(folder.Join("pipe").c_str(), 0600), 0);
  struct Case {
    std::string name;
    Status status;
    const char* problem;  // part of the problem text
  };
  const Case cases[] = {
      {"small", Status::Read, ""},
      {"missing", Status::Missing, "does not exist"},
      {"dir", Status::NotAFile, "is a folder, not a file"},
      {"small/inside", Status::NotAFile, "runs through a file"},
      {"pipe", Status::NotAFile, "not a plain file"},
      {"big", Status::TooLarge, "101 bytes, more than the 100"},
  };
  for (const Case& c : cases) {
    // With a limit of 100, the 8 bytes of "small" pass and the 101 of "big" are refused with both
    // numbers in the text.
    const auto read = Files::ReadLines(folder.Join(c.name), 100);
    EXPECT_EQ(read.status, c.status) << c.name;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
    if (c.status == Status::Read) EXPECT_EQ(read.lines, (Lines{"one", "two"}));
    else EXPECT_TRUE(read.lines.empty()) << c.name;
  }
  EXPECT_EQ(Files::ReadLines(folder.Join("big"), 101).status, Status::Read) << "the limit is inclusive";
  EXPECT_TRUE(Log::TakeRecent().empty()) << "ReadLines leaves the saying to its caller";
}

// The order of the durability calls of one write, as "fsync <path>" and "rename <to>".
std::vector<std::string>& Calls() {
  // One list shared by the two recording calls and the test body. It lasts as long as the process,
  // so each round clears it first.
  static std::vector<std::string> calls;
  return calls;
}
std::string PathOf(int fd) {
  // The kernel gives the real path with symbolic links resolved, which is why the test compares it
  // with the canonical folder.
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
}

TEST_F(FilesTest, WriteSyncsTheNewFileBeforeItsRenameAndTheFolderAfter) {
  const std::string path = folder.Join("settings.JSON");
  // Both replacements note the call and then really make it, so the files change as usual. The
  // previous calls are kept to be put back.
  const auto old = Files::SetDurabilityCalls({
      [](int fd) {
        Calls().push_back("fsync " + PathOf(fd));
        return ::fsync(fd);
      },
      [](const char* from, const char* to) {
        Calls().push_back("rename " + std::string(to));
        return ::rename(from, to);
      },
  });
  for (int round = 0; round < 2; ++round) {  // a new file, then a replaced one
    Calls().clear();
    ASSERT_TRUE(Files::WriteAllLines(path, {"round " + std::to_string(round)}));
    ASSERT_EQ(Calls().size(), 3u) << ::testing::PrintToString(Calls());
    const std::string real = std::filesystem::canonical(folder.Path()).string();
    // Checks only how the temporary name starts; whatever follows "tmp-" is left open.
    EXPECT_EQ(Calls()[0].rfind("fsync " + real + "/settings.JSON.tmp-", 0), 0u)
        << "the new text must reach the disk before it takes the name: " << Calls()[0];
    // The rename is noted with the path it was given, not one resolved by the kernel, so here
    // `path` is compared as it stands.
    EXPECT_EQ(Calls()[1], "rename " + path);
    EXPECT_EQ(Calls()[2], "fsync " + real)
        << "the rename itself must reach the disk";
  }

  // A rename that fails leaves the old file, and says whether there was one.
  Files::SetDurabilityCalls({::fsync, [](const char*, const char*) {
                               // Fails as a rename across file systems would, without touching the
                               // disk; the error has to be set because the caller sees only -1.
                               errno = EXDEV;
                               return -1;
                             }});
  Log::TakeRecent();
  EXPECT_FALSE(Files::WriteAllLines(path, {"lost"}));
  EXPECT_FALSE(Files::WriteAllLines(folder.Join("new.txt"), {"lost"}));
  // Put back before the assertion on the log size, which can leave the test early.
  Files::SetDurabilityCalls(old);
  const auto log = Log::TakeRecent();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("the old file is kept"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("nothing was written"), std::string::npos) << log[1];
  // The second round's text is still there after the failed write, and neither new.txt nor a
  // temporary file remains.
  EXPECT_EQ(Files::ReadAllLines(path), Lines{"round 1"});
  EXPECT_EQ(folder.Names(), Lines{"settings.JSON"});
}

// Whether some file in the folder is caught half-written: present with fewer bytes than a
// whole version has.
bool SomethingHalfWritten(const std::string& folder, uintmax_t wholeSize) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // A file may be renamed or removed between being listed and being measured. The error code
    // form turns that into a skipped entry instead of an exception.
    uintmax_t size = entry.file_size(error);
    if (!error && size < wholeSize) return true;
  }
  return false;
}

TEST_F(FilesTest, KillDuringWriteLeavesTheOldOrTheNewFileWhole) {
  auto version = [](char fill) {
    // The versions differ only in their fill letter, so all have the same size: 19,999 lines of 61
    // bytes plus the 4 of "end" make 1,219,943. One size therefore serves to spot a partial file
    // of either version.
    Lines lines(20000, std::string(60, fill));
    lines.back() = "end";
    return lines;
  };
  const Lines old = version('o'), first = version('a'), second = version('b');
  std::string path = folder.Join("settings.JSON");
  ASSERT_TRUE(Files::WriteAllLines(path, old));
  const uintmax_t wholeSize = std::filesystem::file_size(path);

  // The child rewrites the file over and over, saying when each write begins; the parent
  // kills it the moment it sees a file half-written (or after a few writes if it never
  // does), then looks at what is left.
  for (int round = 0; round < 5; ++round) {
    // A temporary file left by the previous round's killed child would look half-written at once,
    // and this round's child would be killed before it had written anything.
    for (const std::string& name : folder.Names())
      if (name != "settings.JSON") std::filesystem::remove(folder.Join(name));
    int started[2];
    // Non-blocking, so the parent's loop goes on checking the folder while no byte is waiting,
    // instead of sleeping in read through the very moment it looks for.
    ASSERT_EQ(pipe2(started, O_NONBLOCK), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // With its own copy of the reading end closed, the child's next write to the pipe fails once
      // the parent is gone, so it cannot loop forever.
      close(started[0]);
      for (int i = 0;; ++i) {
        if (write(started[1], "w", 1) != 1) _exit(1);
        // Alternates between two texts, so after the first write each one replaces a different
        // version.
        Files::WriteAllLines(path, i % 2 == 0 ? first : second);
      }
    }
    close(started[1]);
    int writes = 0;
    char byte;
    while (writes < 20 && !SomethingHalfWritten(folder.Path(), wholeSize))
      if (read(started[0], &byte, 1) == 1) ++writes;
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the file is read, or it could still replace it between the
    // check and the comparison. SIGKILL cannot be caught, so no cleanup of its own has run.
    waitpid(child, &status, 0);
    close(started[0]);

    Lines now = Files::ReadAllLines(path);
    // Any of the three versions is right, depending on how far the child got; a mixed or cut text
    // equals none of them.
    EXPECT_TRUE(now == old || now == first || now == second)
        << "round " << round << " left " << now.size() << " lines";
  }
  // The next write that completes clears away what the killed ones left.
  ASSERT_TRUE(Files::WriteAllLines(path, old));
  EXPECT_EQ(folder.Names(), Lines{"settings.JSON"});
}

}  // namespace
}  // namespace sl
