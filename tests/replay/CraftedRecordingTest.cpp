// Recordings made to hurt: each is read as `--replay` and the ghost read it, in a child
// process held to 256 MB more than it started with, and its input tape is read through as
// a replay plays it. Each must be refused or read within that memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/TempFolder.h"
#include "platform/input/InputTapeCodec.h"
#include "replay/RecordingFile.h"

namespace starlift {
namespace {

constexpr rlim_t kHeadroom = rlim_t{256} << 20;

size_t AddressSpaceNow() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoul(line.substr(7)) * 1024;
  return 0;
}

// A recording whose input is what `frames` writes, its frame count matching.
std::string Crafted(const std::function<void(sl::InputTapeCodec::Writer&)>& frames) {
  Recording r;
  r.gameVersion = RecordingFile::GameVersion();
  r.model = "Base";
  r.tuning = TuningSaver::FirstRun("Base");
  sl::InputTapeCodec::Writer writer{sl::InputSnapshot{}};
  frames(writer);
  r.result.frames = static_cast<int64_t>(writer.frames());
  r.input = writer.Finish();
  return RecordingFile::Encode(r);
}

sl::TapeItem Click(const std::string& path) {
  sl::TapeItem item;
  item.kind = sl::TapeItem::Kind::Click;
  item.path = path;
  return item;
}

sl::TapeItem Move(float x) {
  sl::TapeItem item;
  item.event.type = sl::InputEvent::Type::PointerMove;
  item.event.screenSize = {1080, 1920};
  item.event.position = {x, 0.0f};
  return item;
}

// 0: refused, 1: read whole, 2: memory ran out.
int ReadUnderLimit(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{AddressSpaceNow() + kHeadroom, AddressSpaceNow() + kHeadroom};
    ::setrlimit(RLIMIT_AS, &limit);
    try {
      (void)RecordingFile::Load(path, RecordingFile::Parts::PathOnly);  // the ghost
      RecordingFile::Loaded loaded = RecordingFile::Load(path);
      if (!loaded.replayable()) ::_exit(0);
      sl::InputTapeCodec::Reader tape(std::move(loaded.recording->input));
      sl::TapeFrame frame;
      while (tape.Next(frame) == sl::InputTapeCodec::Reader::Step::Frame) {
      }
      ::_exit(1);
    } catch (const std::bad_alloc&) {
      ::_exit(2);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

TEST(CraftedRecordingTest, EveryKindIsRefusedOrReadWithinItsMemory) {
  sl::Log::SetQuiet(true);
  const std::string longPath(sl::InputTapeCodec::kMaxPathLength, 'p');
  struct Case {
    const char* what;
    std::function<void(sl::InputTapeCodec::Writer&)> frames;
    int expected;
  };
  const Case cases[] = {
      {"clicks that each stand for a long path",
       [&](auto& w) {
         sl::TapeFrame frame{1.0 / 60, {}};
         for (int i = 0; i < 40; ++i) frame.items.push_back(Click(longPath));
         for (int i = 0; i < 60000; ++i) w.Add(frame);
       },
       0},
      {"many small pointer moves",
       [&](auto& w) {
         sl::TapeFrame frame{1.0 / 60, {}};
         for (int i = 0; i < 200; ++i) frame.items.push_back(Move(static_cast<float>(i % 2)));
         for (int i = 0; i < 20000; ++i) w.Add(frame);
       },
       0},
      {"as many quiet frames as a tape may hold",
       [&](auto& w) {
         for (uint64_t i = 0; i < sl::InputTapeCodec::kMaxFrames; ++i) w.Add(sl::TapeFrame{1.0 / 60, {}});
       },
       1},
  };
  sl::test::TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.Join("crafted.replay");
    sl::test::TempFolder::WriteBytes(path, Crafted(c.frames));
    EXPECT_EQ(ReadUnderLimit(path), c.expected) << c.what;
  }
  sl::Log::SetQuiet(false);
}

}  // namespace
}  // namespace starlift
