#pragma once
// Where recordings live: the folder "replays" in the data folder, with the last finished
// run's recording and the recording of the run that set the best score.
#include <string>

namespace starlift {

class ReplayFolder {
 public:
  static constexpr const char* kFolder = "replays";
  static constexpr const char* kLast = "last.replay";
  static constexpr const char* kBest = "best.replay";

  static std::string LastPath();
  static std::string BestPath();
};

}  // namespace starlift
