#pragma once
// The player's preferences: whole numbers and strings under string keys, kept in one
// SQLite file in the data folder. Every set is on disk when it returns, so a crash or a
// kill a moment later loses nothing.
//
// One value per key: the last set decides its kind; reading it as the other kind gives
// the default (0 or ""). A damaged file is set aside, logged, and replaced by a fresh
// store; if saving fails (disk full, read-only folder) values still hold for the session
// and are saved with the next set that succeeds.
#include <string>
#include <vector>

#include "platform/prefs/PrefEntry.h"

namespace sl {

class PlayerPrefs {
 public:
  /// Uses the store at `path` (created if missing). Without a call, the store is
  /// "prefs.sqlite3" in the data folder, opened on first use and again whenever the data
  /// folder changes. False when the file could not be used at all and preferences last
  /// only for this session (logged).
  static bool Open(const std::string& path);
  /// Saves what is still unsaved if it can, and lets go of the file.
  static void Close();
  /// The file in use, or "" before the first use.
  static std::string Path();

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// Every key with its kind and value, sorted by key.
  static std::vector<PrefEntry> AllEntries();
  /// Whether every change so far has reached the file.
  static bool AllSaved();

  /// The store's default file name in the data folder.
  static constexpr const char* kFileName = "prefs.sqlite3";
};

}  // namespace sl
