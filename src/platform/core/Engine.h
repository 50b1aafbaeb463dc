#pragma once
// The frame loop. One frame, in order:
//   1 input events (UI handlers run here)      2 pending Starts
//   3 game time advances; for each due 50 Hz step: pending Starts, FixedUpdate,
//     the physics step, contact and trigger events (at most maxStepsPerFrame steps)
//   4 pending Starts, Update                    5 deferred calls queued before this point
//   6 routines whose wait is over               7 removal of destroyed objects, scene load
//   8 drawing (done by the caller, not in headless mode)
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace sl {

/// How many whole physics steps a frame runs, and what is left over. Pure, tested alone.
struct FixedStepPlan {
  int steps = 0;
  double remainder = 0.0;
};
FixedStepPlan PlanFixedSteps(double accumulator, double scaledFrameTime, double stepSize,
                             int maxSteps);

class Engine {
 public:
  /// Where game time stands between frames. A recorded run keeps it from its start, so a
  /// replay begins with the same clock and its sums of frame times round the same way.
  struct Clock {
    double time = 0.0;
    double accumulator = 0.0;  // game time not yet spent on whole physics steps
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
  };
  static Clock clock();
  static void SetClock(const Clock& clock);

  /// First thing in a frame, before the frame counter moves, with the frame time asked
  /// for; returns the frame time to run (set by the input layer: a replay plays each
  /// frame with its recorded length and the taps that came just before it).
  static inline std::function<double(double)> beginFrame;
  /// Last thing in a frame, after step 7.
  static inline std::function<void()> endFrame;
  /// True from the start to the end of RunFrame: what tools do meanwhile (a menu pressing
  /// a button for a key) is the game's own doing, not input from outside.
  static bool inFrame() { return inFrame_; }

  /// Step 1: feeds input events to the scene (set by the platform layer).
  static inline std::function<void(Scene&)> processInput;
  /// Inside step 3: one physics step of the scene, events included (set by physics).
  static inline std::function<void(Scene&, float)> physicsStep;
  static inline int maxStepsPerFrame = 8;

  /// Runs steps 1 to 7 of one frame of `unscaledFrameTime` seconds.
  static void RunFrame(double unscaledFrameTime);

  /// Queues fn to run in step 5, skipped when the target object is gone by then.
  static void Defer(Handle target, std::function<void()> fn);
  /// Drops queued calls and the step accumulator (scene reset, tests).
  static void Reset();

 private:
  struct DeferredCall {
    Handle target;
    std::function<void()> fn;
  };
  static inline std::vector<DeferredCall> deferred_;
  static inline double accumulator_ = 0.0;
  static inline bool inFrame_ = false;
};

/// Calls target->method() in step 5 of this frame (or the next, when queued during step 5),
/// never inside the caller; skipped if the target has been removed by then.
template <class T, class... Args, class... Given>
void Defer(const Ref<T>& target, void (T::*method)(Args...), Given&&... args) {
  Ref<T> ref = target;
  Engine::Defer(ref.handle, [ref, method, ... a = std::forward<Given>(args)]() {
    if (T* t = ref.Get()) (t->*method)(a...);
  });
}
template <class T, class... Args, class... Given>
void Defer(T* target, void (T::*method)(Args...), Given&&... args) {
  Defer(Ref<T>(target), method, std::forward<Given>(args)...);
}

}  // namespace sl
