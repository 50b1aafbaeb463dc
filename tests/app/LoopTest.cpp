// The headless loop's fixed frames, the end of a run, the pilot's place in the frame, and
// the windowed loop's frame-time clamp.
#include <cmath>
#include <sstream>

#include "app/Autopilot.h"
#include "app/GameLoop.h"
#include "app/HeadlessLoop.h"
#include "app/RunSession.h"
#include "platform/core/Application.h"
#include "support/EngineFixture.h"

namespace sl::test {
namespace {

// Runs the headless loop with a scripted pilot and checks how many frames a run gets, what it
// prints and which status it returns. RecordingPilot notes the frame counter before each frame,
// counts the finished ones and ends the run once the counter reaches doneAtFrame, while Quitter
// ends it from inside the scene. LoopTest lends the tests a pilot and an output stream and clears
// the quit request afterwards, since that request outlives a single run. The clamp test calls a
// static function and needs no engine.
class RecordingPilot : public app::Autopilot {
 public:
  std::vector<int64_t> framesBefore;  // Time::frameCount seen before each frame
  int afterFrames = 0;
  // Negative means the pilot never ends the run by itself.
  int64_t doneAtFrame = -1;
  void BeforeFrame() override { framesBefore.push_back(Time::frameCount); }
  void AfterFrame(std::ostream& out) override {
    if (++afterFrames == 2) out << "level 2 reached\n";
  }
  bool Done() const override { return doneAtFrame >= 0 && Time::frameCount >= doneAtFrame; }
  void Summary(std::ostream& out) const override { out << "summary\n"; }
};

class Quitter : public Component {
  SL_COMPONENT(Quitter)
 public:
  void Update() override {
    if (Time::frameCount == 5) Application::Quit();
  }
};

class LoopTest : public EngineFixture {
 protected:
  void TearDown() override {
    Application::ResetQuit();
    EngineFixture::TearDown();
  }
  RecordingPilot pilot;
  std::ostringstream out;
};

TEST_F(LoopTest, HeadlessRunLastsItsSecondsInFixedFramesEvenWhilePaused) {
  for (float scale : {1.0f, 0.0f}) {
    // Both passes share one fixture, so the counters must return to zero here; the scale is set
    // after the reset.
    ResetEngine();
    Time::timeScale = scale;
    RecordingPilot run;
    app::RunSession session(&run, nullptr, out, {1.0, ""});
    EXPECT_EQ(app::HeadlessLoop().Run(session), 0);
    // One second in steps of 1/60 gives 60 frames at either scale. Only Time::time follows the
    // scale, so it stays at 0 in the paused pass.
    EXPECT_EQ(session.frames(), 60) << "time scale " << scale;
    EXPECT_NEAR(session.elapsed(), 1.0, 1e-9);
    EXPECT_NEAR(Time::time, scale * 1.0, 1e-9);
    ASSERT_EQ(run.framesBefore.size(), 60u);
    EXPECT_EQ(run.framesBefore.front(), 0) << "the pilot acts before the frame";
    EXPECT_EQ(run.afterFrames, 60);
  }
  EXPECT_EQ(out.str(), "level 2 reached\nsummary\nlevel 2 reached\nsummary\n");
}

TEST_F(LoopTest, RunEndsWhenTheGameQuitsOrThePilotIsDone) {
  scene().CreateObject("menu").AddComponent<Quitter>();
  app::RunSession quitting(&pilot, nullptr, out, {0.0, ""});
  app::HeadlessLoop().Run(quitting);
  EXPECT_EQ(quitting.frames(), 5);

  // A quit left standing would stop the second run. The frame counter carries on from 5, so
  // Quitter does not fire again and the pilot stops the run at 8.
  Application::ResetQuit();
  RecordingPilot finishing;
  finishing.doneAtFrame = 8;
  app::RunSession done(&finishing, nullptr, out, {0.0, ""});
  app::HeadlessLoop().Run(done);
  EXPECT_EQ(Time::frameCount, 8);
}

TEST_F(LoopTest, ScreenshotWithoutAPictureFailsTheRun) {
  app::RunSession session(&pilot, nullptr, out, {0.1, "shot.png"});
  EXPECT_EQ(app::HeadlessLoop().Run(session), 1);
}

TEST(GameLoopTest, FrameTimeIsClampedAgainstHitchesAndBrokenClocks) {
  // In-range values must come back exactly, 0.1 included; 2.5 is cut to 0.1, and negative or NaN
  // readings become 0.
  const std::pair<double, double> cases[] = {
      {1.0 / 60.0, 1.0 / 60.0}, {0.1, 0.1}, {2.5, 0.1}, {0.0, 0.0}, {-0.5, 0.0}, {NAN, 0.0}};
  for (auto [measured, expected] : cases)
    EXPECT_EQ(app::GameLoop::ClampFrameTime(measured), expected) << measured;
}

}  // namespace
}  // namespace sl::test
