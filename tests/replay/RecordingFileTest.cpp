/*
 * Checks that a recorded run survives the trip to bytes and back, and that damaged input is turned
 * away with a readable reason. MakeRecording builds one full recording, Encode or Save turns it
 * into bytes, Decode or Load gives a Loaded, and ExpectSame compares the two ends. The refusal
 * tests mostly start from the same good bytes and spoil one thing at a time. Loaded gives two
 * separate answers: `recording` tells whether the contents could be read, replayable() whether
 * this build can play them, and a recording from another version has the first without the second.
 */
#include "replay/RecordingFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "platform/core/ByteWriter.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/files/TempFolder.h"
#include "platform/input/InputTapeCodec.h"

namespace starlift {
namespace {

// The parts have to agree with each other, because Decode refuses a recording whose frames do not
// add up: the tape built below has 250 frames and result.frames says 250. Fractions without an
// exact binary form, a negative preference and a minus zero make a lossy trip show.
Recording MakeRecording() {
  Recording r;
  r.gameVersion = RecordingFile::GameVersion();
  r.seed = 0x0123456789abcdefull;
  r.model = "USA(watch video)";
  r.tuning = TuningSaver::FirstRun("USA(watch video)");
  r.tuning.speed = 2.6f;
  r.tuning.levelSpeed = 2;
  r.prefs = {sl::PrefEntry{.key = "Selected", .kind = sl::PrefKind::String, .stringValue = "USA(watch video)"},
             sl::PrefEntry{.key = "Best", .kind = sl::PrefKind::Int, .intValue = -3}};
  r.clock = {123.456, 0.0133, 1.0f, 1.0f / 60.0f, 1.0f / 60.0f};
  sl::InputTape tape;
  for (int i = 0; i < 250; ++i) {
    sl::TapeFrame frame{1.0 / 60.0, {}};
    // One frame carries an input item and the other 249 carry none, so both shapes of frame go
    // through the codec.
    if (i == 40) {
      sl::TapeItem hold;
      hold.kind = sl::TapeItem::Kind::Joystick;
      hold.value = {0.5f, -1.0f};
      frame.items.push_back(hold);
    }
    tape.frames.push_back(frame);
  }
  r.input = sl::InputTapeCodec::Encode(tape);
  for (int64_t step = 0; step <= 200; step += GhostPath::kSampleSteps)
    r.path.Add(step, sl::Vector3(0.1f * static_cast<float>(step), 2.0f * static_cast<float>(step), -3.0f));
  // The end carries on the line of the samples: 0.1 * 204 = 20.4 and 2 * 204 = 408.
  r.path.End(204, sl::Vector3(20.4f, 408.0f, -3.0f));
  r.digests = {1, 65535, 4242, 7, 0, 12, 99, 1000};
  r.result = {250, 9, 2, sl::Vector3(20.4f, 408.123f, -0.0f)};
  return r;
}

// The order of the arguments matters: `b` is the recording that came back, and only its minus zero
// is checked.
void ExpectSame(const Recording& a, const Recording& b) {
  EXPECT_EQ(a.gameVersion, b.gameVersion);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.model, b.model);
  EXPECT_EQ(a.tuning, b.tuning);
  // A failed ASSERT leaves this helper at once, which keeps the loop from indexing past a shorter
  // list; the calling test itself goes on.
  ASSERT_EQ(a.prefs.size(), b.prefs.size());
  for (size_t i = 0; i < a.prefs.size(); ++i) {
    EXPECT_EQ(a.prefs[i].key, b.prefs[i].key);
    EXPECT_EQ(a.prefs[i].kind, b.prefs[i].kind);
    EXPECT_EQ(a.prefs[i].intValue, b.prefs[i].intValue);
    EXPECT_EQ(a.prefs[i].stringValue, b.prefs[i].stringValue);
  }
  // Comparing bits is stricter than ==, which takes 0.0 and -0.0 for the same value.
  EXPECT_EQ(std::bit_cast<uint64_t>(a.clock.time), std::bit_cast<uint64_t>(b.clock.time));
  EXPECT_EQ(std::bit_cast<uint64_t>(a.clock.accumulator), std::bit_cast<uint64_t>(b.clock.accumulator));
  EXPECT_EQ(a.clock.unscaledDeltaTime, b.clock.unscaledDeltaTime);
  EXPECT_EQ(a.input, b.input);
  EXPECT_EQ(a.path, b.path);
  EXPECT_EQ(a.digests, b.digests);
  EXPECT_EQ(a.result, b.result);
  EXPECT_EQ(a.daily, b.daily);
  EXPECT_TRUE(std::signbit(b.result.position.z));
}

// Each test gets its own fixture object and so its own folder. The log's quiet switch is static
// and outlives the fixture, so TearDown has to turn it back.
class RecordingFileTest : public ::testing::Test {
 protected:
  void SetUp() override { sl::Log::SetQuiet(true); }
  void TearDown() override { sl::Log::SetQuiet(false); }
  sl::test::TempFolder folder;
};

TEST_F(RecordingFileTest, WhatIsSavedComesBackExactly) {
  const Recording r = MakeRecording();
  const std::string path = folder.Join("replays/last.replay");  // the folder is made
  ASSERT_TRUE(RecordingFile::Save(path, r));
  const RecordingFile::Loaded back = RecordingFile::Load(path);
  // The dereference below needs a recording, so the test stops here without one and prints the
  // reason.
  ASSERT_TRUE(back.replayable()) << back.error;
  EXPECT_FALSE(back.otherVersion);
  ExpectSame(r, *back.recording);
}

TEST_F(RecordingFileTest, ADailyRunKeepsItsDayAndAFileWithABadDayIsRefused) {
  struct Case {
    const char* daily;
    bool reads;
  };
  // 2024 is a leap year and 2023 is not, so 29 February calls for a real calendar check; 2027-1-1
  // names a real day but lacks the zero padding.
  const Case cases[] = {{"", true}, {"2027-01-01", true}, {"2024-02-29", true}, {"2023-02-29", false},
                        {"tomorrow", false}, {"2027-1-1", false}};
  for (const Case& c : cases) {
    Recording r = MakeRecording();
    r.daily = c.daily;
    const RecordingFile::Loaded back = RecordingFile::Decode(RecordingFile::Encode(r), "run.replay");
    EXPECT_EQ(back.replayable(), c.reads) << c.daily << ": " << back.error;
    // A failed EXPECT does not stop the loop, so the recording is tested before it is
    // dereferenced.
    if (c.reads && back.recording) ExpectSame(r, *back.recording);
  }
}

TEST_F(RecordingFileTest, DamagedCutAndForeignFilesAreRefusedWithOneLineSayingWhy) {
  const std::string good = RecordingFile::Encode(MakeRecording());
  // Exclusive-or with 0x20 turns over one bit, so the byte differs from before whatever it held.
  auto flipped = [&](size_t at) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x20);
    return bad;
  };
  // Encode seals the altered recording with a fitting check sum, so the refusal has to come from
  // the contents. The tape keeps its 250 frames whatever count the result claims.
  auto withFrames = [](int64_t frames) {
    Recording r = MakeRecording();
    r.result.frames = frames;
    return RecordingFile::Encode(r);
  };
  auto withTuning = [](float TuningSaver::*field, float value) {
    Recording r = MakeRecording();
    r.tuning.*field = value;
    return RecordingFile::Encode(r);
  };
  // Junk with a right check sum around it.
  sl::ByteWriter sealed;
  // The layout written by hand: magic, format number, body length, body, then a CRC over
  // everything before it. The 5 is the length of "junk!", so only the contents are left to fail.
  sealed.Bytes(RecordingFile::kMagic);
  sealed.Varint(RecordingFile::kFormat);
  sealed.Varint(5);
  sealed.Bytes("junk!");
  sealed.Fixed32(RecordingFile::Crc32(sealed.bytes()));
  std::string newer = good;
  // The check sum is left alone and no longer fits, so the expected message shows that the format
  // is judged before the sum. This number has to stay above kFormat.
  newer[RecordingFile::kMagic.size()] = 2;  // the format number
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  // The messages pin the order of the checks: a file one byte short is called cut, not mismatched,
  // so its length is judged before its sum. NAN answers false to both < and >, so the range check
  // has to ask whether a value lies inside the limits.
  const Case cases[] = {
      {"empty", "", "is empty"},
      {"a tuning file", "{\"name\":\"Base\",\"speed\":2.0}\n", "is not a Starlift replay"},
      {"a picture", "\x89PNG\r\n\x1a\n", "is not a Starlift replay"},
      {"cut in its first line", good.substr(0, 8), "is cut short"},
      {"cut after the header", good.substr(0, 20), "is cut short"},
      {"cut in the middle", good.substr(0, good.size() / 2), "is cut short"},
      {"its check sum cut off", good.substr(0, good.size() - 1), "is cut short"},
      {"a byte changed in the body", flipped(good.size() / 2), "check sum does not match"},
      {"a byte changed in the check sum", flipped(good.size() - 2), "check sum does not match"},
      {"bytes after its end", good + "extra", "bytes after its end"},
      {"a newer format", newer, "newer Starlift"},
      {"frames that do not add up", withFrames(249), "frames do not add up"},
      {"a tape shorter than its frames", withFrames(251), "frames do not add up"},
      {"junk whose check sum matches", sealed.Take(), "contents do not read"},
      {"an endless speed", withTuning(&TuningSaver::speed, INFINITY), "tuning's speed is outside 0..20"},
      {"a huge control", withTuning(&TuningSaver::control, 1e30f), "tuning's control is outside 0..20"},
      {"a negative fuel use", withTuning(&TuningSaver::fuelConsumptionSpeed, -1.0f), "tuning's fuelConsumptionSpeed"},
      {"no power-up time at all", withTuning(&TuningSaver::resourceTime, NAN), "tuning's resourceTime"},
  };
  for (const Case& c : cases) {
    const RecordingFile::Loaded loaded = RecordingFile::Decode(c.bytes, "run.replay");
    EXPECT_FALSE(loaded.replayable()) << c.what;
    EXPECT_FALSE(loaded.recording.has_value()) << c.what;
    EXPECT_NE(loaded.error.find("run.replay"), std::string::npos) << c.what << ": " << loaded.error;
    EXPECT_NE(loaded.error.find(c.says), std::string::npos) << c.what << ": " << loaded.error;
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << c.what;
  }
  // Wherever it is cut or a byte goes bad, the file is refused.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(RecordingFile::Decode(good.substr(0, n), "f").recording) << n;
  // Magic, format, length, body and check sum all get their turn. CRC-32 detects every single-bit
  // change, so no flip in the summed bytes can go unnoticed.
  for (size_t i = 0; i < good.size(); ++i) EXPECT_FALSE(RecordingFile::Decode(flipped(i), "f").recording) << i;
}

TEST_F(RecordingFileTest, AnotherVersionsRecordingSaysSoButItsPathStillReads) {
  Recording r = MakeRecording();
  r.gameVersion = "0.0.1";
  const RecordingFile::Loaded loaded = RecordingFile::Decode(RecordingFile::Encode(r), "best.replay");
  EXPECT_FALSE(loaded.replayable());
  EXPECT_TRUE(loaded.otherVersion);
  EXPECT_EQ(loaded.error, "best.replay was recorded by Starlift 0.0.1; this is Starlift " +
                              RecordingFile::GameVersion());
  // The recording is handed out although replayable() is false, so code that wants to replay has
  // to ask replayable() and not just look for a recording.
  ASSERT_TRUE(loaded.recording.has_value());
  EXPECT_EQ(loaded.recording->path, r.path);
}

TEST_F(RecordingFileTest, MissingFilesAndFoldersAreNoRecordings) {
  EXPECT_EQ(RecordingFile::Load(folder.Join("none.replay")).error, folder.Join("none.replay") + " does not exist");
  EXPECT_EQ(RecordingFile::Load(folder.Path()).error, folder.Path() + " is not a file");
}

// Files sealed by earlier builds must still read: the check sum is the standard CRC-32
// (reflected, polynomial 0xEDB88320, starting and ending inverted).
TEST_F(RecordingFileTest, TheCheckSumIsTheStandardCrc32) {
  std::string everyByte, long300k;
  // Bytes from 128 up are negative where char is signed, so this input catches a sum that uses
  // them unconverted as a table index.
  for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<char>(i));
  // The pattern repeats every 251 bytes, a prime, so it does not line up with blocks whose size is
  // a power of two.
  for (int i = 0; i < 300000; ++i) long300k.push_back(static_cast<char>((i * 31 + 7) % 251));
  struct Case {
    std::string bytes;
    uint32_t crc;
  };
  for (const Case& c : {Case{"", 0u}, Case{"a", 0xE8B7BE43u}, Case{"123456789", 0xCBF43926u},
                        Case{"The quick brown fox jumps over the lazy dog", 0x414FA339u},
                        Case{everyByte, 0x29058C73u}, Case{long300k, 0xDE099A43u}})
    EXPECT_EQ(RecordingFile::Crc32(c.bytes), c.crc) << c.bytes.size() << " bytes";
}

}  // namespace
}  // namespace starlift
