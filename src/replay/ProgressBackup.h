#pragma once
// A backup of the player's progress in one small file: every preference (coins, models,
// scores, settings), the run records, "settings.JSON" and the best run's recording, closed
// by a check sum. A restore reads and checks the whole file before anything is replaced; a
// file that is damaged, cut short or not a backup changes nothing and says why.
//
// The restore goes through a pending copy: the checked file is first written (atomically)
// as "restore.pending" in the data folder, then the tuning file, the recording and the
// preferences (one transaction) are replaced, and only then the pending copy goes. A kill
// before the copy is in place leaves the old progress whole; after it, the next start
// finishes the restore from the copy (FinishPending), so the new progress is whole.
#include <cstddef>
#include <optional>
#include <string>

namespace starlift {

class ProgressBackup {
 public:
  static constexpr const char* kPendingFile = "restore.pending";
  /// Backup files beside the data folder: kPrefix + "YYYYMMDD-HHMMSS" + kSuffix, so the
  /// newest sorts last.
  static constexpr const char* kPrefix = "starlift-backup-";
  static constexpr const char* kSuffix = ".backup";
  /// A new backup's file name, stamped with the time now (in the browser, the download's).
  static std::string NewFileName();
  /// The largest file that can be a backup.
  static size_t MaxBytes();

  /// The backup of what is stored now.
  static std::string Encode();
  /// Why `bytes` cannot be restored, or "" when it can.
  static std::string Check(const std::string& bytes);
  /// Checks `bytes` and, when sound, replaces the progress with it; "" on success, else
  /// why nothing was replaced (or why the restore is left for the next start to finish).
  static std::string Restore(const std::string& bytes);
  /// At start: finishes a restore a kill cut short. True when there was one.
  static bool FinishPending();

  /// Writes a backup beside the data folder; its path, or nullopt (logged, `error` says why).
  static std::optional<std::string> SaveBesideDataFolder(std::string& error);
  /// The newest backup beside the data folder, or "" when there is none.
  static std::string NewestBesideDataFolder();
  /// The bytes of the file at `path`, or nullopt with `error` saying why not (none there,
  /// not a file, too large to be a backup).
  static std::optional<std::string> ReadFile(const std::string& path, std::string& error);
  /// Restores the file at `path`; "" on success, else why nothing was replaced.
  static std::string RestoreFile(const std::string& path);
};

}  // namespace starlift
