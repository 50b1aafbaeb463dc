#pragma once
// Before anything reads or writes saved data, the program claims its data folder: the path
// must be a folder (or not exist yet), and no other copy of the game may be using it.
// Otherwise the program stops at once, having written nothing.
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace sl::app {

class DataFolderClaim {
 public:
  /// Exit statuses of a refused start.
  static constexpr int kNotAFolder = 2;
  static constexpr int kInUse = 3;

  struct Refusal {
    int status = 0;
    std::string reason;  // one line for the player
  };

  /// Points the data folder at the options' choice and claims it for the rest of the
  /// process; the refusal when the game must not start.
  static std::optional<Refusal> Claim(const LaunchOptions& options);
};

}  // namespace sl::app
