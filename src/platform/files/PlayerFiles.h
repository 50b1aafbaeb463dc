#pragma once
// Files the player keeps outside the game's data folder. In the browser the page cannot
// write beside its storage, so a file goes to the player as a download and comes back
// through the browser's file picker; on the desktop the game writes and reads beside its
// data folder itself, and this offers nothing.
#include <cstddef>
#include <functional>
#include <string>

namespace sl {

class PlayerFiles {
 public:
  /// A file the player chose: its name and bytes, or why it could not be read.
  struct Chosen {
    std::string name;
    std::string bytes;
    std::string error;
  };
  using ChosenFile = std::function<void(const Chosen&)>;

  /// True where files reach the player as downloads and come back through a picker.
  static bool Offered();
  /// Hands `bytes` to the player as a download named `name`; false when it could not start.
  static bool Download(const std::string& name, const std::string& bytes);
  /// Opens the file picker. `chosen` runs between two frames with the file the player
  /// picked (not at all when they cancel); a file over `maxBytes` is not read and comes
  /// with an error instead. A later Choose replaces an earlier one still waiting.
  static void Choose(std::size_t maxBytes, ChosenFile chosen);
};

}  // namespace sl
