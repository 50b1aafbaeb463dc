#pragma once
// Timed routines as C++20 coroutines, hosted by a component.
//
//   Routine Countdown() { for (int i = 0; i < 29; ++i) co_await WaitSeconds{0.25f}; }
//   StartRoutine(Countdown());
//
// The body runs at once up to its first co_await. WaitSeconds waits in scaled game
// seconds (it stands still at time scale 0); NextFrame resumes on the next frame whatever
// the time scale. A routine ends when its body returns or when its host component's object
// is removed or deactivated; its frame is then destroyed, so destructors of its locals run.
// A plain (non-component) object keeps itself alive by passing shared_from_this() as a
// parameter of its routine: parameters live in the coroutine frame.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace sl {

struct WaitSeconds {
  float seconds = 0.0f;
};
struct NextFrame {};

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, Frame };
    Wait wait = Wait::None;
    double waitStart = 0.0;     // game time when the wait began
    double waitSeconds = 0.0;
    int64_t waitFrame = 0;      // frame number when the wait began

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(NextFrame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Done() const { return !handle_ || handle_.done(); }
  /// Whether its wait is over at this game time and frame.
  bool Ready(double gameTime, int64_t frame) const;
  /// Runs the body up to its next wait or its end.
  void Resume();
  Handle Release() { Handle h = handle_; handle_ = {}; return h; }

 private:
  Handle handle_;
};

/// Tolerance when comparing elapsed game time with a wait, so that 15 frames of 1/60 s
/// make a quarter second despite rounding.
inline constexpr double kWaitTolerance = 1e-6;

}  // namespace sl
