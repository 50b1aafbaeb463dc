#pragma once
// A recording on disk: the 16 bytes "STARLIFT REPLAY\n", the format number, the body's
// length, the body, and a CRC-32 of everything before it. Reading refuses, with one line
// that says why, a file that is missing, not a replay, cut short, damaged, of a format this
// game cannot read, or recorded by another version of the game (whose path a ghost can
// still follow, so that one comes with the recording).
#include <optional>
#include <string>
#include <string_view>

#include "replay/Recording.h"

namespace starlift {

class RecordingFile {
 public:
  static constexpr std::string_view kMagic = "STARLIFT REPLAY\n";
  static constexpr uint64_t kFormat = 1;
  /// Larger files are not read (an eight-hour run is a few hundred KB).
  static constexpr size_t kMaxBytes = 64u << 20;

  /// This game's version, as recordings name it.
  static std::string GameVersion();

  struct Loaded {
    std::optional<Recording> recording;
    /// Why it cannot be replayed: "" when it can.
    std::string error;
    /// It is whole and readable, but another version of the game recorded it.
    bool otherVersion = false;
    bool replayable() const { return recording.has_value() && error.empty(); }
  };

  /// How much of a recording a reader needs: a ghost follows only the path.
  enum class Parts { Whole, PathOnly };

  static std::string Encode(const Recording& recording);
  /// The check sum that closes the file (CRC-32).
  static uint32_t Crc32(std::string_view bytes);
  /// `name` is how the error lines call the file. With PathOnly the input tape is neither
  /// read nor kept (`input` is empty).
  static Loaded Decode(std::string_view bytes, const std::string& name, Parts parts = Parts::Whole);

  /// Writes it atomically; false (logged) when it could not.
  static bool Save(const std::string& path, const Recording& recording);
  /// The same for a recording already encoded.
  static bool SaveBytes(const std::string& path, std::string_view bytes);
  static Loaded Load(const std::string& path, Parts parts = Parts::Whole);
};

}  // namespace starlift
