#include "platform/core/Engine.h"

#include <cmath>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace sl {

FixedStepPlan PlanFixedSteps(double accumulator, double scaledFrameTime, double stepSize,
                             int maxSteps) {
  FixedStepPlan plan;
  if (stepSize <= 0.0) return plan;
  const double total = accumulator + std::max(0.0, scaledFrameTime);
  // A hair of slack so that 0.02 + 0.02 + ... counts whole steps despite rounding.
  const double due = std::floor((total + 1e-9) / stepSize);
  if (due > maxSteps) {
    plan.steps = maxSteps;  // a long hitch drops the backlog instead of spiralling
    plan.remainder = 0.0;
    return plan;
  }
  plan.steps = static_cast<int>(due);
  plan.remainder = std::max(0.0, total - plan.steps * stepSize);
  return plan;
}

Engine::Clock Engine::clock() {
  return Clock{Time::time, accumulator_, Time::timeScale, Time::deltaTime, Time::unscaledDeltaTime};
}

void Engine::SetClock(const Clock& c) {
  Time::time = c.time;
  accumulator_ = c.accumulator;
  Time::timeScale = c.timeScale;
  Time::deltaTime = c.deltaTime;
  Time::unscaledDeltaTime = c.unscaledDeltaTime;
}

void Engine::RunFrame(double unscaledFrameTime) {
  if (beginFrame) unscaledFrameTime = beginFrame(unscaledFrameTime);
  // Cleared however the frame ends (a tool's frame may end in an exception).
  struct InFrame {
    InFrame() { inFrame_ = true; }
    ~InFrame() { inFrame_ = false; }
  } inFrame;
  Scene& scene = SceneManager::ActiveScene();
  const float scale = Time::timeScale > 0.0f ? Time::timeScale : 0.0f;
  const double scaled = unscaledFrameTime * scale;
  ++Time::frameCount;
  Time::unscaledDeltaTime = static_cast<float>(unscaledFrameTime);
  Time::realtimeSinceStartup += unscaledFrameTime;
  Time::deltaTime = static_cast<float>(scaled);

  // 1. input, 2. pending starts
  if (processInput) processInput(scene);
  scene.RunPendingStarts();

  // 3. game time and physics steps
  const FixedStepPlan plan =
      PlanFixedSteps(accumulator_, scaled, Time::fixedDeltaTime, maxStepsPerFrame);
  accumulator_ = plan.remainder;
  Time::time += scaled;
  for (int i = 0; i < plan.steps; ++i) {
    scene.RunPendingStarts();
    Time::deltaTime = Time::fixedDeltaTime;
    scene.FixedUpdate();
    if (physicsStep) physicsStep(scene, Time::fixedDeltaTime);
    ++Time::fixedStepCount;
  }
  Time::deltaTime = static_cast<float>(scaled);

  // 4. updates
  scene.RunPendingStarts();
  scene.Update();

  // 5. deferred calls queued so far; ones queued now wait for the next frame
  std::vector<DeferredCall> calls;
  calls.swap(deferred_);
  for (auto& call : calls)
    if (Object::Resolve(call.target) != nullptr) call.fn();

  // 6. routines, 7. removal and scene load
  scene.RunRoutines();
  scene.RemoveDestroyed();
  SceneManager::ApplyPendingLoad();
  inFrame_ = false;
  if (endFrame) endFrame();
}

void Engine::Defer(Handle target, std::function<void()> fn) {
  deferred_.push_back(DeferredCall{target, std::move(fn)});
}

void Engine::Reset() {
  deferred_.clear();
  accumulator_ = 0.0;
  inFrame_ = false;
}

}  // namespace sl
