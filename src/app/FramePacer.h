#pragma once
// Turns the window loop's measured frame times into the ones the game runs: a frame within
// a few percent of a display's refresh interval (1/60, 1/120, 1/144 s ...) counts as exactly
// that interval, any other is rounded to 1/1200 s, and what the rounding leaves over goes to
// the next frame, so game time keeps pace with real time. The game moves as smoothly as the
// display does, and a recording of the run repeats one frame length over and over instead
// of a new one every frame.
namespace sl::app {

class FramePacer {
 public:
  /// A frame this close to a refresh interval (a share of it) is that interval.
  static constexpr double kTolerance = 0.08;
  static constexpr double kTicksPerSecond = 1200.0;

  /// The frame time to run for a frame that really took `measured` seconds (already
  /// clamped by the loop).
  double Next(double measured);

 private:
  double debt_ = 0.0;  // real time not yet given to the game (may be negative)
};

}  // namespace sl::app
