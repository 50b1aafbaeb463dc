#pragma once
// Runs a recording through the real game. Play() sets the preference store to what the
// run found (in scratch mode: nothing the replay does is saved) and loads the game scene,
// whose RunRecorder takes the recording and plays it; Finish() ends it with the verdict.
// A replay watched from the game-over screen goes back there; one checked from the
// command line ends the program. The last finished run's recording is kept here too.
#include <functional>
#include <optional>

#include "replay/Recording.h"
#include "replay/ReplayVerdict.h"

namespace starlift {

class ReplayDirector {
 public:
  enum class Purpose {
    Watch,  // from the game-over screen: back there when it ends
    Check,  // from the command line: the program ends with the verdict
    Browse, // someone's run from the boards: back to the menu when it ends
  };
  /// Plays `recording` from the next load of the game scene, which it requests (`load`
  /// false: the caller loads it).
  static void Play(Recording recording, Purpose purpose, bool load = true);
  /// Watches the last finished run: the one kept from this session, else the file
  /// "replays/last.replay". False (and a log line) when there is none to watch.
  static bool WatchLast();
  static bool HasLast();

  /// For the game scene's RunRecorder: the recording to play, taken once.
  static std::optional<Recording> TakePending();
  /// Ends the replay: live input and the real store again; back to the game-over screen
  /// or the end of the program, unless `leaving` (the scene is already going).
  static void Finish(const ReplayVerdict& verdict, bool leaving);
  static bool playing() { return playing_; }
  /// The verdict of the last replay that finished.
  static const std::optional<ReplayVerdict>& verdict() { return verdict_; }
  /// Called with each verdict (the program prints it).
  static inline std::function<void(const ReplayVerdict&)> onVerdict;

  /// The recording of the run that just ended.
  static void KeepLast(Recording recording);
  /// Called with each finished run's recording once it is saved (the boards queue it).
  static inline std::function<void(const Recording&)> onRunSaved;
  /// Removes the last and the best run's recordings (progress reset).
  static void ForgetRecordings();
  /// Forgets everything (tests).
  static void Reset();

 private:
  static inline std::optional<Recording> pending_;
  static inline std::optional<Recording> last_;
  static inline std::optional<ReplayVerdict> verdict_;
  static inline Purpose purpose_ = Purpose::Watch;
  static inline bool playing_ = false;
};

}  // namespace starlift
