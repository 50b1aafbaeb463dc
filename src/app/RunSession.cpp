#include "app/RunSession.h"

#include <ostream>

#include "app/Autopilot.h"
#include "app/Display.h"
#include "frontend/FirstRunHints.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

namespace sl::app {

RunSession::RunSession(Autopilot* pilot, Display* display, std::ostream& out, Limits limits)
    : pilot_(pilot), display_(display), out_(out), limits_(std::move(limits)) {
  if (!limits_.screenshot.empty() && display_ == nullptr) {
    Log::Error("No picture to save as " + limits_.screenshot + ": nothing is drawn");
    screenshotFailed_ = true;
  }
}

bool RunSession::IsLastFrame() const {
  if (Application::quitRequested()) return true;
  if (pilot_ != nullptr && pilot_->Done()) return true;
  // The tolerance lets the run end on time when the summed frame times land just under the limit.
  return limits_.seconds > 0.0 && elapsed_ >= limits_.seconds - kWaitTolerance;
}

bool RunSession::SceneBegun() {
  const int64_t loads = SceneManager::loads();
  if (loads != sceneLoads_) {
    // Built at the end of this frame: nothing of it has started yet.
    sceneLoads_ = loads;
    sceneFrames_ = 0;
    sceneSteps_ = Time::fixedStepCount;
    return false;
  }
  ++sceneFrames_;
  return sceneFrames_ >= kMaxHiddenFrames || Time::fixedStepCount > sceneSteps_;
}

bool RunSession::Frame(double dt) {
  if (pilot_ != nullptr) pilot_->BeforeFrame();
  Engine::RunFrame(dt);
  ++frames_;
  elapsed_ += dt;
  // A replay held under the recorded player's hints runs on to where the run began.
  for (int i = 0; i < kCatchUpFrames && starlift::FirstRunHints::HoldingReplay(SceneManager::ActiveScene()) &&
                     !IsLastFrame();
       ++i) {
    Engine::RunFrame(dt);
    ++frames_;
  }
  const bool last = IsLastFrame();
  if (display_ != nullptr && (SceneBegun() || last)) {
    display_->Draw();
    // Read back before the swap: afterwards the back buffer's contents are undefined.
    if (last && !limits_.screenshot.empty() && !display_->SaveScreenshot(limits_.screenshot))
      screenshotFailed_ = true;
    display_->Present();
  }
  // What the menu's first picture did not need is registered a piece a frame once a
  // picture has been shown (from the start where there is no screen).
  if (display_ == nullptr || Renderer::screenPictures() > 0) Resources::RegisterWaiting();
  if (pilot_ != nullptr) pilot_->AfterFrame(out_);
  return !last;
}

int RunSession::Finish() {
  if (pilot_ != nullptr) pilot_->Summary(out_);
  out_.flush();
  return screenshotFailed_ ? 1 : 0;
}

}  // namespace sl::app
