// Running frames, steps and seconds; loading scenes; reading the state; finding objects.
#include "AutomationFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sl::test {
namespace {

using SceneCommandsTest = AutomationFixture;

// Commands go to the server one at a time, and the frame, time and fixedSteps in a reply are
// running totals since the engine was reset, not amounts for that request. A test therefore adds
// up expected totals or compares with counters read beforehand. Scene 0 is active at the start;
// tests that need probes load scene 1, which itself runs one frame.
TEST_F(SceneCommandsTest, FramesRunAtTheirFrameTime) {
  Json reply = Ok({{"cmd", "frames"}, {"n", 30}});
  EXPECT_EQ(reply["frame"], 30);
  EXPECT_NEAR(reply["time"].get<double>(), 0.5, 1e-9);
  // 30 frames of 1/60 s make 0.5 s, which holds 25 physics steps of 0.02 s.
  EXPECT_EQ(reply["fixedSteps"], 25);
  reply = Ok({{"cmd", "frames"}, {"n", 4}, {"dt", 0.1}});
  EXPECT_EQ(reply["frame"], 34);
  EXPECT_NEAR(reply["time"].get<double>(), 0.9, 1e-9);
  // Four frames of 0.1 s add 0.4 s, or 20 steps, so one frame may run several steps.
  EXPECT_EQ(reply["fixedSteps"], 45);
}

TEST_F(SceneCommandsTest, StepsRunExactlyOnePhysicsStepPerFrame) {
  const uint64_t id = LoadProbes();
  // Leave part of a step in the accumulator first, as ordinary frames do.
  Ok({{"cmd", "frames"}, {"n", 1}, {"dt", 0.013}});
  // A frame must bring 0.02 s of game time whatever the scale: at 0.5 that takes 0.04 s of
  // unscaled time. Scales such as 0.3 and 0.07 have no exact binary form, so rounding over 37
  // frames could drop or double a step.
  for (float scale : {1.0f, 0.5f, 0.3f, 2.0f, 0.07f}) {
    Time::timeScale = scale;
    const int before = ProbeOf(id).fixedUpdates;
    const int64_t steps = Time::fixedStepCount;
    const int64_t frames = Time::frameCount;
    Json reply = Ok({{"cmd", "steps"}, {"n", 37}});
    EXPECT_EQ(reply["fixedSteps"].get<int64_t>() - steps, 37) << "time scale " << scale;
    EXPECT_EQ(reply["frame"].get<int64_t>() - frames, 37) << "time scale " << scale;
    // The probe's own count shows that the steps reached the components, not just the clock.
    EXPECT_EQ(ProbeOf(id).fixedUpdates - before, 37) << "time scale " << scale;
  }
}

// At scale 0 no number of frames moves game time on, so these two commands could never reach their
// goal. They must refuse before running a frame, which the frame count of 0 confirms.
TEST_F(SceneCommandsTest, StepsAndSecondsRefuseAStoppedClock) {
  Time::timeScale = 0.0f;
  EXPECT_NE(Error({{"cmd", "steps"}, {"n", 1}}).find("time scale is 0"), std::string::npos);
  EXPECT_NE(Error({{"cmd", "seconds"}, {"t", 1}}).find("time scale is 0"), std::string::npos);
  EXPECT_EQ(Time::frameCount, 0);
  Ok({{"cmd", "frames"}, {"n", 2}});  // frames still run while paused
  EXPECT_EQ(Time::time, 0.0);
}

TEST_F(SceneCommandsTest, SecondsRunUntilThatMuchGameTimeHasPassed) {
  Json reply = Ok({{"cmd", "seconds"}, {"t", 1}});
  // Sixty additions of 1/60 can end a hair below 1 in floating point, and a plain comparison would
  // then run one frame more.
  EXPECT_EQ(reply["frame"], 60) << "sixty frames of 1/60 s make a second, not sixty-one";
  Time::timeScale = 0.5f;
  reply = Ok({{"cmd", "seconds"}, {"t", 0.25}});
  // At half speed 0.25 s of game time takes 0.5 s of frames, which is 30 on top of the first 60.
  EXPECT_EQ(reply["frame"], 90);
  EXPECT_NEAR(reply["time"].get<double>(), 1.25, 1e-9);
}

TEST_F(SceneCommandsTest, LoadBuildsTheSceneAndRunsOneFrame) {
  const uint64_t id = LoadProbes();
  EXPECT_EQ(SceneManager::activeBuildIndex(), 1);
  // SetUp's LoadSceneNow runs no frame, so this one belongs to the load command, and the probe has
  // started by the time the reply comes.
  EXPECT_EQ(Time::frameCount, 1);
  EXPECT_EQ(ProbeOf(id).starts, 1);
  EXPECT_NE(Error({{"cmd", "load"}, {"scene", 9}}).find("no scene"), std::string::npos);
  EXPECT_EQ(SceneManager::activeBuildIndex(), 1) << "a failed load keeps the running scene";
}

TEST_F(SceneCommandsTest, StateCountsAndDrainsTheLog) {
  LoadProbes();
  Log::Warning("fuel line cracked");
  Json state = Ok({{"cmd", "state"}});
  EXPECT_EQ(state["scene"], 1);
  // Rocket, Canvas, ShieldPanel and Hidden: inactive objects count too.
  EXPECT_EQ(state["objects"], 4);
  EXPECT_EQ(state["counts"], Json::object({{"Probe", 2}}));
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_EQ(state["sounds"], Json::array());
  EXPECT_EQ(state["drawCalls"], 0);
  ASSERT_EQ(state["log"].size(), 1u);
  EXPECT_NE(state["log"][0].get<std::string>().find("fuel line cracked"), std::string::npos);
  EXPECT_EQ(Ok({{"cmd", "state"}})["log"], Json::array()) << "only lines since the last state";
}

TEST_F(SceneCommandsTest, FindByTagNamePathOrComponent) {
  LoadProbes();
  // The doomed object still sits in the scene during the requests below, yet a search for "Rocket"
  // must return only the living one.
  Destroy(SceneManager::ActiveScene().CreateObject("Rocket"));  // goes at the end of the frame
  struct Case {
    Json request;
    std::vector<std::string> paths;
  };
  // A plain name matches at any depth and a name with slashes is a path from the root. Inactive
  // objects are found, several criteria must all hold, and no match gives an empty list, not an
  // error.
  const Case cases[] = {
      {{{"tag", "Rocket"}}, {"Rocket"}},
      {{{"name", "Rocket"}}, {"Rocket"}},
      {{{"name", "ShieldPanel"}}, {"Canvas/ShieldPanel"}},
      {{{"name", "Canvas/ShieldPanel"}}, {"Canvas/ShieldPanel"}},
      {{{"name", "Hidden"}}, {"Canvas/Hidden"}},
      {{{"component", "Probe"}}, {"Rocket", "Canvas/ShieldPanel"}},
      {{{"component", "Probe"}, {"name", "Rocket"}}, {"Rocket"}},
      {{{"tag", "Nobody"}}, {}},
  };
  for (const Case& c : cases) {
    Json request = c.request;
    request["cmd"] = "find";
    Json objects = Ok(request)["objects"];
    std::vector<std::string> paths;
    for (auto& o : objects) paths.push_back(o["path"]);
    // The order counts as well: Rocket was created before the panel.
    EXPECT_EQ(paths, c.paths) << request.dump();
  }
  Json hidden = Ok({{"cmd", "find"}, {"name", "Hidden"}})["objects"][0];
  EXPECT_EQ(hidden["active"], false);
  Json rocket = Ok({{"cmd", "find"}, {"tag", "Rocket"}})["objects"][0];
  EXPECT_EQ(rocket["id"], SceneManager::ActiveScene().Find("Rocket")->id());
  EXPECT_EQ(rocket["name"], "Rocket");
  EXPECT_EQ(rocket["active"], true);
  EXPECT_EQ(rocket["position"], Json({0, 0, 0}));
  EXPECT_EQ(rocket["scale"], Json({1, 1, 1}));
  EXPECT_EQ(rocket["components"], Json::array({"Probe"}));
}

TEST_F(SceneCommandsTest, FindGivesAWidgetsPlaceOnTheWindowInPixels) {
  // A 1280 x 720 window shows the canvas at 720 / 1080: a widget 48 units in from the bottom
  // left corner lies 32 pixels in from the window's, however wide the window is.
  Screen::Set(1280, 720);
  GameObject& canvas = SceneManager::ActiveScene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // Anchored at the bottom left with y growing downwards, so -48 lifts the widget from the bottom
  // edge.
  canvas.CreateChild("Stick").AddComponent<RectTransform>().Place({0, 1}, {48, -48}, {360, 360});
  Json stick = Ok({{"cmd", "find"}, {"name", "Canvas/Stick"}})["objects"][0];
  ASSERT_TRUE(stick.contains("screenRect")) << stick.dump();
  // Left, top, right and bottom in pixels from the window's top left. At scale 2/3 the offset 48
  // becomes 32 and the size 360 becomes 240, giving 32, 448, 272 and 688.
  const float expected[] = {32.0f, 720.0f - 32.0f - 240.0f, 32.0f + 240.0f, 720.0f - 32.0f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(stick["screenRect"][i].get<float>(), expected[i], 0.01f) << i;
  EXPECT_FALSE(Ok({{"cmd", "find"}, {"name", "Canvas"}})["objects"][0].contains("screenRect"))
      << "only widgets have a place on the window";
}

TEST_F(SceneCommandsTest, SeedMakesTheRandomSourceRepeat) {
  Ok({{"cmd", "seed"}, {"value", 1234}});
  const float first = Random::Value();
  // The draw above moved the source on, so only a real restart can give the same value again.
  Ok({{"cmd", "seed"}, {"value", 1234}});
  EXPECT_EQ(Random::Value(), first);
}

}  // namespace
}  // namespace sl::test
