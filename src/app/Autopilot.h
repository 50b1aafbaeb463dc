#pragma once
// A pilot plays the game by itself (headless runs, soak tests): before each frame it may
// press buttons and hold the joystick, after each frame it may report progress. The game's
// own pilot installs itself here; until one is installed a run gets the idle pilot, which
// only watches.
#include <functional>
#include <iosfwd>
#include <memory>

namespace sl::app {

class Autopilot {
 public:
  using Factory = std::function<std::unique_ptr<Autopilot>()>;
  virtual ~Autopilot() = default;

  /// Called once, after the first scene is loaded and before the first frame.
  virtual void Begin() {}
  /// Input for the coming frame (taps, joystick).
  virtual void BeforeFrame() {}
  /// Progress lines for the player's terminal (a level reached, say), after each frame.
  virtual void AfterFrame(std::ostream& /*out*/) {}
  /// Whether the pilot has nothing more to do; the run ends after this frame.
  virtual bool Done() const { return false; }
  /// The closing line(s) of the run.
  virtual void Summary(std::ostream& out) const = 0;

  /// Replaces the pilot that Create() makes.
  static void Install(Factory factory);
  /// The installed pilot, or the idle one.
  static std::unique_ptr<Autopilot> Create();
};

}  // namespace sl::app
