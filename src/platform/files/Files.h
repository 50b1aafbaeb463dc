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
  /// Why `path` can never hold a file, or "" when it can (a regular file is there, or
  /// nothing is): "... is a folder, not a file", "... runs through a file".
  static std::string NotAFile(const std::string& path);

  /// What came of reading a file's lines.
  struct ReadLinesResult {
    enum class Status { Read, Missing, NotAFile, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::vector<std::string> lines;  // when Read
    std::string problem;             // otherwise: one sentence naming the path and why
  };
  /// The lines of a regular file of at most `maxBytes`, or why not; logs nothing. A larger
  /// file is not read into memory at all.
  static ReadLinesResult ReadLines(const std::string& path, size_t maxBytes);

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
  /// refused, since it would read back as two lines, and so is a path where no file can
  /// be (NotAFile).
  static bool WriteAllLines(const std::string& path, const std::vector<std::string>& lines);

  /// The file's bytes, or nullopt when it is missing (silently) or unreadable (one warning).
  static std::optional<std::string> TryReadAllBytes(const std::string& path);
  /// Replaces the file with exactly these bytes, as atomically as WriteAllLines (and
  /// refused the same way where no file can be).
  static bool WriteAllBytes(const std::string& path, std::string_view bytes);

  /// The calls that make a write durable: syncing the new file and its folder, and the
  /// rename that puts it in place. A seam, so tests can watch their order.
  struct DurabilityCalls {
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
  };
  /// Uses `calls` from now on; the ones used until now.
  static DurabilityCalls SetDurabilityCalls(DurabilityCalls calls);
};

}  // namespace sl
