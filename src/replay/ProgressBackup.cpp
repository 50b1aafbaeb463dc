/*
 * Packs the player's preferences, run records, tuning lines and best recording into one checked
 * text, and puts such a text back in their place. Reading is kept apart from writing: the whole
 * backup is decoded and checked in memory before anything on disk changes. A restore first stores
 * the checked bytes as a pending file, then replaces the progress piece by piece and removes that
 * file last. If it is interrupted, the pending file lets FinishPending repeat the same steps from
 * the beginning. Backups saved by the game itself lie beside the data folder, under names that
 * sort by time.
 */
#include "replay/ProgressBackup.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "profile/PrefKeys.h"
#include "profile/RunRecords.h"
#include "replay/BestRecording.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayFolder.h"
#include "runsetup/TuningFile.h"

namespace starlift {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kKind = "Starlift progress";
// Read accepts exactly this number, so raising it makes backups written with the old one
// unreadable.
constexpr int kFormat = 1;
// Starts the trailer after the JSON: this tag, eight characters of check sum and a line break.
constexpr std::string_view kCheckTag = "\ncheck ";
// The best recording (as hex, twice its size) and the rest with room to spare.
constexpr size_t kMaxBytes = 2 * RecordingFile::kMaxBytes + 2 * TuningFile::kMaxBytes + (8u << 20);

/// A backup read and checked whole, ready to replace the progress.
struct Contents {
  std::vector<sl::PrefEntry> prefs;
  std::vector<RunRecord> records;
  std::vector<std::string> tuning;
  // Empty when the backup carries no recording; Apply then deletes the one on disk rather than
  // keeping it.
  std::optional<std::string> best;
};

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  // The unsigned type matters: a negative char shifted right would index outside kDigits. Byte 163
  // gives 10 and 3, written "a3".
  for (unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// Reverses Hex and accepts only what it writes: an odd length, an upper case digit or another
// character gives nothing, while empty text gives empty bytes.
std::optional<std::string> FromHex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes(text.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<char>(hi << 4 | lo);
  }
  return bytes;
}

/// The check sum closing a recording's bytes, as the key "BestReplay" spells it.
std::string ClosingCheck(std::string_view recording) {
  if (recording.size() < 4) return "";
  // The last four bytes are read lowest first, whatever the machine's byte order: 78 56 34 12 in
  // hex becomes 0x12345678.
  const auto* tail = reinterpret_cast<const unsigned char*>(recording.data() + recording.size() - 4);
  return BestRecording::CheckText(uint32_t{tail[0]} | uint32_t{tail[1]} << 8 | uint32_t{tail[2]} << 16 |
                                  uint32_t{tail[3]} << 24);
}

// The range is tested in 64 bits before callers take an int: 3000000000 is an integer to JSON but
// is refused here. A number written as 3.0 is refused too, being a float.
bool IsInt(const json& value) {
  return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
         value.get<int64_t>() <= std::numeric_limits<int>::max();
}

/// Reads and checks every part of `bytes`; `error` says what is wrong when nothing comes back.
std::optional<Contents> Read(const std::string& bytes, std::string& error) {
  const size_t tag = bytes.rfind(kCheckTag);
  // The returns in this function use the comma operator: the message is assigned to error first,
  // then nullopt is returned.
  if (bytes.size() > kMaxBytes) return error = "the file is too large to be a backup", std::nullopt;
  // The 9 is eight check characters and the closing line break. With a 100 byte body the tag
  // starts at 100, takes 7 bytes, and the file must be exactly 116 long, so nothing may follow the
  // trailer.
  if (tag == std::string::npos || bytes.size() != tag + kCheckTag.size() + 9 || bytes.back() != '\n')
    return error = "the file is not a Starlift backup or was cut short", std::nullopt;
  const std::string_view body(bytes.data(), tag);
  const std::string named = bytes.substr(tag + kCheckTag.size(), 8);
  // The sum covers the JSON text alone, without the tag, just as Encode computes it.
  if (BestRecording::CheckText(RecordingFile::Crc32(body)) != named)
    return error = "the file is damaged (its check sum does not match)", std::nullopt;

  // With exceptions switched off, text that does not parse comes back as a discarded value, which
  // fails the is_object test below.
  const json root = json::parse(body, nullptr, false);
  if (!root.is_object() || root.value("kind", "") != kKind)
    return error = "the file is not a Starlift backup", std::nullopt;
  if (!root.contains("format") || !IsInt(root["format"]) || root["format"].get<int>() != kFormat)
    return error = "the backup was made by another version of the game", std::nullopt;
  for (const char* part : {"prefs", "records", "tuning"})
    if (!root.contains(part) || !root[part].is_array())
      return error = std::string("the backup has no ") + part, std::nullopt;

  Contents contents;
  for (const json& item : root["prefs"]) {
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || item["key"].get<std::string>().empty())
      return error = "a preference of the backup has no name", std::nullopt;
    sl::PrefEntry entry;
    entry.key = item["key"].get<std::string>();
    // A value is tried as an int first; an entry with neither a fitting int nor a string fails the
    // whole backup instead of being skipped.
    if (item.contains("int") && IsInt(item["int"])) {
      entry.kind = sl::PrefKind::Int;
      entry.intValue = item["int"].get<int>();
    } else if (item.contains("string") && item["string"].is_string()) {
      entry.kind = sl::PrefKind::String;
      entry.stringValue = item["string"].get<std::string>();
    } else {
      return error = "the preference \"" + entry.key + "\" of the backup has no sound value", std::nullopt;
    }
    contents.prefs.push_back(std::move(entry));
  }
  for (const json& item : root["records"]) {
    // A missing key yields a null value, so absent fields and fields of the wrong type fail the
    // same tests. The is_object test has to come first because value() throws on anything else.
    if (!item.is_object() || !item.value("playedAt", json()).is_string() || !IsInt(item.value("score", json())) ||
        !IsInt(item.value("level", json())) || !item.value("model", json()).is_string() ||
        !IsInt(item.value("coins", json())) || !item.value("newBest", json()).is_boolean())
      return error = "a run record of the backup is incomplete", std::nullopt;
    RunRecord record;
    record.playedAt = item["playedAt"].get<std::string>();
    record.score = item["score"].get<int>();
    record.level = item["level"].get<int>();
    record.model = item["model"].get<std::string>();
    record.coins = item["coins"].get<int>();
    record.newBest = item["newBest"].get<bool>();
    contents.records.push_back(std::move(record));
  }
  for (const json& line : root["tuning"]) {
    if (!line.is_string() || !TuningFile::Parse(line.get<std::string>()))
      return error = "line " + std::to_string(contents.tuning.size() + 1) + " of the backup's " +
                     TuningFile::kFileName + " does not read",
             std::nullopt;
    contents.tuning.push_back(line.get<std::string>());
  }
  // Apply overwrites the tuning file with these lines, so an empty list would leave an empty file
  // behind.
  if (contents.tuning.empty()) return error = std::string("the backup's ") + TuningFile::kFileName + " is empty", std::nullopt;

  if (root.contains("best")) {
    const json& best = root["best"];
    std::optional<std::string> recording = best.is_string() ? FromHex(best.get<std::string>()) : std::nullopt;
    if (!recording || recording->size() > RecordingFile::kMaxBytes)
      return error = "the backup's best recording does not read", std::nullopt;
    const RecordingFile::Loaded loaded = RecordingFile::Decode(*recording, "the backup's best recording");
    if (!loaded.recording) return error = loaded.error, std::nullopt;
    // The recording must belong to the preferences in the same backup: its closing check sum has
    // to equal the text stored under kBestReplay. Without that entry the backup is refused.
    const auto key = std::find_if(contents.prefs.begin(), contents.prefs.end(),
                                  [](const sl::PrefEntry& e) { return e.key == PrefKeys::kBestReplay; });
    if (key == contents.prefs.end() || key->stringValue != ClosingCheck(*recording))
      return error = "the backup's best recording is not the run that set its best score", std::nullopt;
    contents.best = std::move(*recording);
  }
  return contents;
}

/// Replaces the progress with `contents`; each step may be done again after a kill.
std::string Apply(const Contents& contents) {
  // Each failure returns at once with its message, before the pending file is removed at the end,
  // so the whole sequence can run again.
  if (!sl::Files::WriteAllLines(TuningFile::Path(), contents.tuning))
    return std::string("could not write ") + TuningFile::kFileName;
  if (contents.best) {
    if (!RecordingFile::SaveBytes(ReplayFolder::BestPath(), *contents.best)) return "could not write the best recording";
  } else {
    std::error_code error;
    // The error is ignored on purpose here: having no recording to delete is an ordinary case.
    fs::remove(ReplayFolder::BestPath(), error);
  }
  {
    // The wipe, the restored preferences and the run records all fall under this one transaction,
    // so a single Commit covers the old entries going and the new ones coming.
    sl::PrefsTransaction replace;
    sl::PlayerPrefs::DeleteAll();
    for (const sl::PrefEntry& entry : contents.prefs) {
      if (entry.kind == sl::PrefKind::Int) sl::PlayerPrefs::SetInt(entry.key, entry.intValue);
      else sl::PlayerPrefs::SetString(entry.key, entry.stringValue);
    }
    RunRecords::Clear();
    for (const RunRecord& record : contents.records) RunRecords::Add(record);
    if (!replace.Commit()) return "could not save the preferences: " + sl::PlayerPrefs::SaveProblem();
  }
  sl::PlayerPrefs::Backup();  // so a later mend brings the restored progress back, not the old one
  std::error_code error;
  // This has to stay the last step, since the file is what makes the next start repeat the
  // restore. A failed removal is logged and does not turn the result into an error.
  fs::remove(sl::DataFolder::Join(ProgressBackup::kPendingFile), error);
  if (error) sl::Log::Warning("Backup: could not remove " + std::string(ProgressBackup::kPendingFile) + ": " + error.message());
  return "";
}

fs::path BesideDataFolder() {
  fs::path folder = fs::path(sl::DataFolder::Path()).lexically_normal();
  // "/a/b/" has no file name after its last separator, so it first becomes "/a/b"; the parent is
  // then "/a" with or without the trailing one.
  if (!folder.has_filename()) folder = folder.parent_path();  // a trailing separator
  return folder.parent_path();
}

}  // namespace

// Builds the text that Read takes apart, so a change to a key or to the trailer has to be made in
// both.
std::string ProgressBackup::Encode() {
  json prefs = json::array();
  std::string bestKey;
  for (const sl::PrefEntry& entry : sl::PlayerPrefs::AllEntries()) {
    if (entry.key == PrefKeys::kResetPending) continue;  // finished at the next start either way
    if (entry.key == PrefKeys::kBestReplay) bestKey = entry.stringValue;
    if (entry.kind == sl::PrefKind::Int) prefs.push_back({{"key", entry.key}, {"int", entry.intValue}});
    else prefs.push_back({{"key", entry.key}, {"string", entry.stringValue}});
  }
  json records = json::array();
  for (const RunRecord& r : RunRecords::All())
    records.push_back({{"playedAt", r.playedAt}, {"score", r.score}, {"level", r.level}, {"model", r.model},
                       {"coins", r.coins}, {"newBest", r.newBest}});
  const sl::Files::ReadLinesResult tuning = TuningFile::ReadLines();
  json root = {{"kind", kKind}, {"format", kFormat}, {"prefs", prefs}, {"records", records},
               {"tuning", tuning.lines}};
  // Only the best run's own recording: one the key does not name is on its way out.
  const std::optional<std::string> best = sl::Files::TryReadAllBytes(ReplayFolder::BestPath());
  // The size limit is the one Read enforces; a recording above it is left out, and the rest of the
  // progress is still saved.
  if (best && best->size() <= RecordingFile::kMaxBytes && !bestKey.empty() && ClosingCheck(*best) == bestKey)
    root["best"] = Hex(*best);
  // Without indentation the JSON is a single line, and line breaks inside strings are escaped, so
  // the check tag's line break cannot occur in the body.
  const std::string body = root.dump();
  return body + std::string(kCheckTag) + BestRecording::CheckText(RecordingFile::Crc32(body)) + "\n";
}

// A dry run of Restore's first half: it returns an empty string for a backup that reads, otherwise
// the reason, and changes nothing on disk.
std::string ProgressBackup::Check(const std::string& bytes) {
  std::string error;
  Read(bytes, error);
  return error;
}

std::string ProgressBackup::Restore(const std::string& bytes) {
  std::string error;
  const std::optional<Contents> contents = Read(bytes, error);
  if (!contents) {
    sl::Log::Warning("Backup: nothing restored: " + error);
    return error;
  }
  // The checked copy first: from here on a kill is finished by the next start.
  if (!sl::Files::WriteAllBytes(sl::DataFolder::Join(kPendingFile), bytes))
    return "could not write to the data folder";
  // An error from here on differs from the earlier ones: some parts may already be replaced, and
  // the pending file stays for FinishPending.
  error = Apply(*contents);
  if (error.empty()) sl::Log::Info("Backup: progress restored");
  else sl::Log::Warning("Backup: the restore is left for the next start: " + error);
  return error;
}

// True means that a sound pending backup was found and applied as far as possible. If Apply stops
// early, the file remains and the next call tries again.
bool ProgressBackup::FinishPending() {
  const std::string path = sl::DataFolder::Join(kPendingFile);
  const std::optional<std::string> bytes = sl::Files::TryReadAllBytes(path);
  // Usually there is nothing pending; a file that cannot be read is treated the same way.
  if (!bytes) return false;
  std::string error;
  const std::optional<Contents> contents = Read(*bytes, error);
  if (!contents) {
    // Only a checked file is ever put in place; this one is not ours to finish.
    sl::Log::Warning("Backup: " + path + " is not a sound backup (" + error + "); removed, nothing restored");
    std::error_code ignored;
    fs::remove(path, ignored);
    return false;
  }
  sl::Log::Info("Backup: finishing the restore an earlier session began");
  Apply(*contents);
  return true;
}

std::string ProgressBackup::NewFileName() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // UTC with the largest unit first makes alphabetical order the order of time, which
  // NewestBesideDataFolder relies on. Two calls within one second give the same name.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return std::string(kPrefix) + stamp + kSuffix;
}

size_t ProgressBackup::MaxBytes() { return kMaxBytes; }

std::optional<std::string> ProgressBackup::SaveBesideDataFolder(std::string& error) {
  const std::string path = (BesideDataFolder() / NewFileName()).string();
  if (!sl::Files::WriteAllBytes(path, Encode())) {
    error = "could not write " + path;
    sl::Log::Warning("Backup: " + error);
    return std::nullopt;
  }
  sl::Log::Info("Backup: progress saved to " + path);
  return path;
}

std::string ProgressBackup::NewestBesideDataFolder() {
  std::string newest;
  std::error_code error;
  // A folder that cannot be opened gives an empty iteration, and so an empty result, instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(BesideDataFolder(), error)) {
    const std::string name = entry.path().filename().string();
    // Only names are compared, not file times, so a copied or touched backup keeps its place in
    // the order.
    if (name.starts_with(kPrefix) && name.ends_with(kSuffix) && entry.is_regular_file(error) &&
        (newest.empty() || name > fs::path(newest).filename().string()))
      newest = entry.path().string();
  }
  return newest;
}

std::optional<std::string> ProgressBackup::ReadFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // An empty path is what NewestBesideDataFolder returns when it finds nothing, hence this
  // message.
  if (path.empty()) return error = "there is no backup beside the data folder", std::nullopt;
  if (!fs::is_regular_file(path, ec)) return error = path + " is not a file", std::nullopt;
  const auto size = fs::file_size(path, ec);
  // The size is tested before loading, so an oversized file is never read into memory.
  if (ec || size > kMaxBytes) return error = "the file is too large to be a backup", std::nullopt;
  std::optional<std::string> bytes = sl::Files::TryReadAllBytes(path);
  if (!bytes) error = "could not read " + path;
  return bytes;
}

std::string ProgressBackup::RestoreFile(const std::string& path) {
  std::string error;
  const std::optional<std::string> bytes = ReadFile(path, error);
  // An empty result means success; otherwise it is the reason from reading the file or from
  // Restore.
  return bytes ? Restore(*bytes) : error;
}

}  // namespace starlift
