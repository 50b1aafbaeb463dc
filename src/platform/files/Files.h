#pragma once
// Whole-file access for the game's saved files (text lines, or bytes for binary files such
// as replays). A file is read whole and replaced whole, never left open between calls and
// never left half-written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Files {
 public:
  /// True for an existing regular file (or a link to one); false for folders.
  static bool Exists(const std::string& path);

  /// The file's lines without their line ends; empty when it cannot be read.
  static std::vector<std::string> ReadAllLines(const std::string& path);
  /// The same, or nullopt when the file is missing (silently) or unreadable (one warning).
  static std::optional<std::vector<std::string>> TryReadAllLines(const std::string& path);
  /// Splits at LF, CRLF or CR. A final line end does not start another line, and a
  /// leading UTF-8 byte-order mark is dropped.
  static std::vector<std::string> SplitLines(std::string_view text);

  /// Replaces the file with the lines, each ended by LF. Either the old file or the whole
  /// new one is there afterwards, even if the process dies half-way. On failure: false,
  /// one error line in the log, the old file untouched. A line holding a line break is
  /// refused, since it would read back as two lines.
  static bool WriteAllLines(const std::string& path, const std::vector<std::string>& lines);

  /// The file's bytes, or nullopt when it is missing (silently) or unreadable (one warning).
  static std::optional<std::string> TryReadAllBytes(const std::string& path);
  /// Replaces the file with exactly these bytes, as atomically as WriteAllLines.
  static bool WriteAllBytes(const std::string& path, std::string_view bytes);
};

}  // namespace sl
