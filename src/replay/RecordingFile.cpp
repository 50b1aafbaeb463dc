/*
 * Packs a recording into one checked block of bytes, unpacks it again, and moves such blocks to
 * and from disk. Encode builds the body through the Write helpers and then frames it; Decode
 * checks the frame first and parses the body only once the check sum matches. The body carries no
 * field names, so each Write and Read pair must handle the same fields in the same order. A bad
 * read marks the ByteReader as failed, and Decode turns that into one refusal. Save and Load add
 * the file handling.
 */
#include "replay/RecordingFile.h"

#include <bit>
#include <filesystem>

#include <zlib.h>

#include "platform/core/ByteReader.h"
#include "platform/core/ByteWriter.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/input/InputTapeCodec.h"
#include "runsetup/TuningFile.h"
#include "replay/DailySeed.h"

#ifndef STARLIFT_VERSION
// A build without the define calls itself "unknown", so it replays only recordings that carry that
// same word as their version.
#define STARLIFT_VERSION "unknown"
#endif

namespace starlift {

namespace {

constexpr size_t kMaxText = 4096;
constexpr uint64_t kMaxPrefs = 100000;

// Floats are stored as their 32 bits, not as text, so a replay starts from exactly the recorded
// value; 1.0f goes out as 0x3F800000.
void WriteFloatBits(sl::ByteWriter& w, float f) { w.Fixed32(std::bit_cast<uint32_t>(f)); }
float ReadFloatBits(sl::ByteReader& r) { return std::bit_cast<float>(r.Fixed32()); }

void WriteTuning(sl::ByteWriter& w, const TuningSaver& t) {
  w.String(t.name);
  WriteFloatBits(w, t.speed);
  w.Signed(t.levelSpeed);
  WriteFloatBits(w, t.fuelConsumptionSpeed);
  w.Signed(t.levelFuel);
  WriteFloatBits(w, t.control);
  w.Signed(t.levelControl);
  WriteFloatBits(w, t.resourceTime);
  w.Signed(t.levelResource);
}

TuningSaver ReadTuning(sl::ByteReader& r) {
  TuningSaver t;
  // The bounds are plus and minus 1073741824, which fit an int, so the cast cannot change a level.
  auto level = [&] { return static_cast<int>(r.Signed(-(1 << 30), 1 << 30)); };
  t.name = r.String(kMaxText);
  t.speed = ReadFloatBits(r);
  t.levelSpeed = level();
  t.fuelConsumptionSpeed = ReadFloatBits(r);
  t.levelFuel = level();
  t.control = ReadFloatBits(r);
  t.levelControl = level();
  t.resourceTime = ReadFloatBits(r);
  t.levelResource = level();
  return t;
}

void WritePrefs(sl::ByteWriter& w, const std::vector<sl::PrefEntry>& prefs) {
  w.Varint(prefs.size());
  for (const sl::PrefEntry& e : prefs) {
    w.String(e.key);
    w.Byte(e.kind == sl::PrefKind::Int ? 0 : 1);
    if (e.kind == sl::PrefKind::Int)
      w.Signed(e.intValue);
    else
      w.String(e.stringValue);
  }
}

std::vector<sl::PrefEntry> ReadPrefs(sl::ByteReader& r) {
  std::vector<sl::PrefEntry> prefs;
  const uint64_t n = r.Varint(kMaxPrefs);
  // The count comes from the file, so the loop also stops at the first failed read instead of
  // adding up to 100000 hollow entries. The entry that failed is still added, but Decode then
  // drops the whole recording.
  for (uint64_t i = 0; i < n && r.ok(); ++i) {
    sl::PrefEntry e;
    e.key = r.String(kMaxText);
    const uint8_t kind = r.Byte();
    if (kind == 0) {
      e.kind = sl::PrefKind::Int;
      e.intValue = static_cast<int>(r.Signed(INT32_MIN, INT32_MAX));
    } else if (kind == 1) {
      e.kind = sl::PrefKind::String;
      e.stringValue = r.String(kMaxText);
    } else {
      // With an unknown kind nobody can tell how long the value is, so nothing after it could be
      // read in the right place.
      r.Fail();
    }
    prefs.push_back(std::move(e));
  }
  return prefs;
}

void WriteClock(sl::ByteWriter& w, const sl::Engine::Clock& c) {
  w.Double(c.time);
  w.Double(c.accumulator);
  WriteFloatBits(w, c.timeScale);
  WriteFloatBits(w, c.deltaTime);
  WriteFloatBits(w, c.unscaledDeltaTime);
}

sl::Engine::Clock ReadClock(sl::ByteReader& r) {
  sl::Engine::Clock c;
  c.time = r.Double();
  c.accumulator = r.Double();
  c.timeScale = ReadFloatBits(r);
  c.deltaTime = ReadFloatBits(r);
  c.unscaledDeltaTime = ReadFloatBits(r);
  return c;
}

void WriteResult(sl::ByteWriter& w, const RunResult& result) {
  w.Varint(static_cast<uint64_t>(result.frames));
  w.Signed(result.score);
  w.Varint(static_cast<uint64_t>(result.levels));
  WriteFloatBits(w, result.position.x);
  WriteFloatBits(w, result.position.y);
  WriteFloatBits(w, result.position.z);
}

RunResult ReadResult(sl::ByteReader& r) {
  RunResult result;
  result.frames = static_cast<int64_t>(r.Varint(sl::InputTapeCodec::kMaxFrames));
  result.score = static_cast<int>(r.Signed(INT32_MIN, INT32_MAX));
  // Levels run from 0, for a run that ended before its first physics step, to 6.
  result.levels = static_cast<int>(r.Varint(6));
  result.position.x = ReadFloatBits(r);
  result.position.y = ReadFloatBits(r);
  result.position.z = ReadFloatBits(r);
  return result;
}

// The flight values a run can be given: what "settings.JSON" accepts, or 0 (a run started
// before the file was written flies with the all-zero record). Empty when they all are.
std::string TuningOutsideLimits(const TuningSaver& t) {
  const struct {
    const char* name;
    float value;
  } values[] = {{"speed", t.speed},
                {"fuelConsumptionSpeed", t.fuelConsumptionSpeed},
                {"control", t.control},
                {"resourceTime", t.resourceTime}};
  // The range test is negated so that a NaN, for which both comparisons are false, counts as
  // outside too. Only the first bad field is named: a speed of -1 gives "speed" whatever the
  // others hold.
  for (const auto& v : values)
    if (!(v.value >= 0.0f && v.value <= TuningFile::kMaxTuningValue)) return v.name;
  return "";
}

RecordingFile::Loaded Refused(const std::string& why) {
  RecordingFile::Loaded out;
  out.error = why;
  return out;
}

}  // namespace

// Positions are compared by their bits: 0.0 and -0.0 differ, while a NaN equals the same NaN. A
// plain float comparison would say the opposite in both cases.
bool RunResult::operator==(const RunResult& o) const {
  return frames == o.frames && score == o.score && levels == o.levels &&
         std::bit_cast<uint32_t>(position.x) == std::bit_cast<uint32_t>(o.position.x) &&
         std::bit_cast<uint32_t>(position.y) == std::bit_cast<uint32_t>(o.position.y) &&
         std::bit_cast<uint32_t>(position.z) == std::bit_cast<uint32_t>(o.position.z);
}

std::string RecordingFile::GameVersion() { return STARLIFT_VERSION; }

// The inner call returns zlib's starting value. crc32_z takes its length as a size_t, so the size
// is passed without narrowing.
uint32_t RecordingFile::Crc32(std::string_view bytes) {
  return static_cast<uint32_t>(
      crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string RecordingFile::Encode(const Recording& recording) {
  sl::ByteWriter body;
  body.String(recording.gameVersion);
  body.Fixed64(recording.seed);
  body.String(recording.model);
  WriteTuning(body, recording.tuning);
  WritePrefs(body, recording.prefs);
  WriteClock(body, recording.clock);
  WriteResult(body, recording.result);
  body.Varint(recording.digests.size());
  for (uint16_t d : recording.digests) {
    // Low byte first: 0x1234 is written as 0x34, 0x12, and Decode joins them again as lo | (hi <<
    // 8).
    body.Byte(static_cast<uint8_t>(d));
    body.Byte(static_cast<uint8_t>(d >> 8));
  }
  recording.path.Write(body);
  body.String(recording.input);
  // Added after the first files: absent for a run that was not a daily one.
  if (!recording.daily.empty()) body.String(recording.daily);

  sl::ByteWriter file;
  file.Bytes(kMagic);
  file.Varint(kFormat);
  file.Varint(body.size());
  file.Bytes(body.bytes());
  // The sum is taken over what the file holds so far, so it covers the magic, format and length as
  // well as the body, but not itself.
  file.Fixed32(Crc32(file.bytes()));
  return file.Take();
}

RecordingFile::Loaded RecordingFile::Decode(std::string_view bytes, const std::string& name, Parts parts) {
  // This has to come first: an empty view is a prefix of the magic, so the test below would report
  // it as cut short.
  if (bytes.empty()) return Refused(name + " is empty");
  if (!bytes.starts_with(kMagic)) {
    // A file cut inside the magic is still ours.
    if (kMagic.starts_with(bytes)) return Refused(name + " is cut short");
    return Refused(name + " is not a Starlift replay");
  }
  sl::ByteReader header(bytes.substr(kMagic.size()));
  const uint64_t format = header.Varint();
  if (header.ok() && format > kFormat)
    return Refused(name + " was made by a newer Starlift (replay format " + std::to_string(format) + ")");
  // Higher formats were answered above, so with kFormat at 1 only format 0 gets here.
  if (header.ok() && format != kFormat) return Refused(name + " is damaged (unknown replay format)");
  const uint64_t length = header.Varint();
  if (!header.ok()) return Refused(name + " is cut short");
  // The two header numbers vary in length, so their size is what the reader has used up. For a
  // file of 323 bytes with 304 left after them, it is 16 + (323 - 16 - 304) = 19.
  const size_t headerSize = kMagic.size() + (bytes.size() - kMagic.size() - header.left());
  // The first test keeps length + 4 from wrapping: a damaged length of 2^64 - 1 would otherwise
  // become 3 and pass. A body of 300 needs 304 bytes after the header, the last four being the
  // check sum.
  if (length > bytes.size() || bytes.size() - headerSize < length + 4) return Refused(name + " is cut short");
  if (bytes.size() - headerSize > length + 4) return Refused(name + " is damaged (bytes after its end)");
  const std::string_view checked = bytes.substr(0, headerSize + length);
  sl::ByteReader tail(bytes.substr(headerSize + length));
  if (tail.Fixed32() != Crc32(checked)) return Refused(name + " is damaged (its check sum does not match)");

  // This reader sees the body alone, so a wrong length inside it cannot run on into the check sum.
  sl::ByteReader r(bytes.substr(headerSize, length));
  Recording rec;
  rec.gameVersion = r.String(kMaxText);
  rec.seed = r.Fixed64();
  rec.model = r.String(kMaxText);
  rec.tuning = ReadTuning(r);
  rec.prefs = ReadPrefs(r);
  rec.clock = ReadClock(r);
  rec.result = ReadResult(r);
  const uint64_t digests = r.Varint(sl::InputTapeCodec::kMaxFrames / Recording::kDigestFrames + 1);
  // Each digest takes two bytes, so a count that the remaining bytes cannot hold fails before the
  // loop starts.
  if (r.ok() && digests * 2 > r.left()) r.Fail();
  for (uint64_t i = 0; i < digests && r.ok(); ++i) {
    const uint16_t lo = r.Byte();
    const uint16_t hi = r.Byte();
    rec.digests.push_back(static_cast<uint16_t>(lo | (hi << 8)));
  }
  rec.path.Read(r);
  // The layout is what String writes, a length and then the bytes, but the tape is held as a view
  // into `bytes` and copied only for Parts::Whole.
  const std::string_view input = r.Bytes(static_cast<size_t>(r.Varint(kMaxBytes)));
  // Added after the first files: the day of a daily run.
  if (r.ok() && !r.atEnd()) {
    rec.daily = r.String(kMaxText);
    // An empty day is refused as well, because Encode leaves the field out rather than writing it
    // empty.
    if (r.ok() && (!DailySeed::Parse(rec.daily) || rec.daily.empty())) r.Fail();
  }
  // Bytes left over count as damage even though the check sum matched, since the body was then not
  // laid out as read here.
  if (!r.ok() || !r.atEnd()) return Refused(name + " is damaged (its contents do not read)");
  if (const std::string field = TuningOutsideLimits(rec.tuning); !field.empty())
    return Refused(name + " is damaged (its tuning's " + field + " is outside 0.." +
                   std::to_string(static_cast<int>(TuningFile::kMaxTuningValue)) + ")");
  if (parts == Parts::Whole) {
    // Read through once without keeping the frames: a replay plays them from the bytes.
    std::string why;
    const std::optional<uint64_t> frames = sl::InputTapeCodec::Check(input, &why);
    if (!frames) return Refused(name + " is damaged (its input: " + why + ")");
    // The tape and the stored result must agree on the length, because a replay's end is judged
    // against result.frames.
    if (static_cast<int64_t>(*frames) != rec.result.frames) return Refused(name + " is damaged (its frames do not add up)");
    rec.input.assign(input);
  }

  Loaded out;
  // Here the recording and an error come back together: replayable() is false, yet a ghost can
  // still use the path.
  if (rec.gameVersion != GameVersion()) {
    out.otherVersion = true;
    out.error = name + " was recorded by Starlift " + rec.gameVersion + "; this is Starlift " + GameVersion();
  }
  out.recording = std::move(rec);
  return out;
}

bool RecordingFile::Save(const std::string& path, const Recording& recording) {
  return SaveBytes(path, Encode(recording));
}

bool RecordingFile::SaveBytes(const std::string& path, std::string_view bytes) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);  // writing says if it failed
  return sl::Files::WriteAllBytes(path, bytes);
}

RecordingFile::Loaded RecordingFile::Load(const std::string& path, Parts parts) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return Refused(path + " does not exist");
  if (!std::filesystem::is_regular_file(path, error)) return Refused(path + " is not a file");
  // The size is looked at before reading, so an oversized file is never brought into memory. If
  // the size cannot be had, the read below decides.
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxBytes) return Refused(path + " is too large to be a Starlift replay");
  const std::optional<std::string> bytes = sl::Files::TryReadAllBytes(path);
  if (!bytes) return Refused(path + " cannot be read");
  return Decode(*bytes, path, parts);
}

}  // namespace starlift
