#pragma once
// What both loops do around the engine's frame: the pilot's input before it, drawing after
// it when there is a display, the pilot's report, and the end of the run (a time limit, the
// game quitting, or the pilot being done) with its screenshot and summary.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace sl::app {

class Autopilot;
class Display;

class RunSession {
 public:
  struct Limits {
    /// Frame time (unscaled) after which the run ends; 0 runs until the game quits.
    double seconds = 0.0;
    /// Written from the last frame when the run ends (needs a display).
    std::string screenshot;
  };

  /// pilot and display may be null; both must outlive the session.
  RunSession(Autopilot* pilot, Display* display, std::ostream& out, Limits limits);

  /// Runs one frame of dt seconds; false once the run is over.
  bool Frame(double dt);
  /// The pilot's summary; the exit status (1 when the screenshot failed).
  int Finish();

  int64_t frames() const { return frames_; }
  double elapsed() const { return elapsed_; }

 private:
  bool IsLastFrame() const;
  /// Whether the scene is ready to be shown: a scene is first drawn once its objects have
  /// started and its first physics step has set its HUD (or kMaxHiddenFrames frames on,
  /// for a scene held at time scale 0), so no frame shows a layout nothing has arranged.
  bool SceneBegun();
  static constexpr int kMaxHiddenFrames = 4;
  /// At most this many frames run unseen in one drawn frame while a replay catches up.
  static constexpr int kCatchUpFrames = 240;

  Autopilot* pilot_;
  Display* display_;
  std::ostream& out_;
  Limits limits_;
  int64_t frames_ = 0;
  double elapsed_ = 0.0;
  bool screenshotFailed_ = false;
  int64_t sceneLoads_ = -1;
  int sceneFrames_ = 0;
  int64_t sceneSteps_ = 0;
};

}  // namespace sl::app
