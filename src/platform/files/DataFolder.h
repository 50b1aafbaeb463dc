#pragma once
// The folder that holds what the game keeps between runs (preferences, "settings.JSON").
// Chosen once: the program's --data-dir, else $STARLIFT_DATA_DIR, else
// $XDG_DATA_HOME/starlift, else ~/.local/share/starlift. Created on first use.
#include <string>

namespace sl {

class DataFolder {
 public:
  /// Uses this folder from now on (the program's --data-dir, tests); "" goes back to the
  /// environment's choice.
  static void Set(const std::string& path);
  /// The folder, created if missing (a failure to create it is logged once).
  static std::string Path();
  /// `name` inside the folder.
  static std::string Join(const std::string& name);
  /// The folder the environment picks, without creating it.
  static std::string FromEnvironment();
  /// Goes up with every Set(): a path kept from Join() is good while this stays the same.
  static unsigned changes();
  /// The folder that Path() will use, without creating it.
  static std::string Chosen();
  /// Why the chosen folder cannot hold the game's data, or "" when it can (it is a folder,
  /// or does not exist yet): the path names a file, or runs through one.
  static std::string Problem();
};

}  // namespace sl
