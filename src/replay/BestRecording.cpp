#include "replay/BestRecording.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayFolder.h"

namespace starlift {

namespace {

// The check sum closing the file (its last four bytes, least significant first), or
// nullopt when it has no room for one; whether the rest reads is the reader's business.
std::optional<uint32_t> ClosingCheck(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 4) return std::nullopt;
  in.seekg(size - 4);
  unsigned char bytes[4] = {};
  if (!in.read(reinterpret_cast<char*>(bytes), 4)) return std::nullopt;
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

}  // namespace

std::string BestRecording::CheckText(uint32_t check) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", check);
  return text;
}

bool BestRecording::Keep(const Recording& recording) {
  const std::string bytes = RecordingFile::Encode(recording);
  const std::optional<uint32_t> check = [&]() -> std::optional<uint32_t> {
    if (bytes.size() < 4) return std::nullopt;
    const auto* tail = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - 4);
    return uint32_t{tail[0]} | uint32_t{tail[1]} << 8 | uint32_t{tail[2]} << 16 | uint32_t{tail[3]} << 24;
  }();
  // The key first: a kill before the file is in place leaves an older file the key does
  // not name, which the next start removes.
  sl::PlayerPrefs::SetString(PrefKeys::kBestReplay, CheckText(check.value_or(0)));
  return RecordingFile::SaveBytes(ReplayFolder::BestPath(), bytes);
}

void BestRecording::Settle() {
  const std::string path = ReplayFolder::BestPath();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  if (!sl::PlayerPrefs::HasKey(PrefKeys::kBestReplay)) return;  // kept before the key was
  const std::string named = sl::PlayerPrefs::GetString(PrefKeys::kBestReplay);
  const std::optional<uint32_t> check = ClosingCheck(path);
  if (check && CheckText(*check) == named) return;
  std::filesystem::remove(path, error);
  if (error)
    sl::Log::Warning("Replay: " + path + " is not the best run's recording and could not be removed: " +
                     error.message());
  else
    sl::Log::Info("Replay: removed " + path + ": it is not the recording of the run that set the best score");
}

}  // namespace starlift
