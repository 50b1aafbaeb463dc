#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTapeCodec.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestScene.h"
#include "support/EngineFixture.h"

namespace sl {
namespace {

using T = InputEvent::Type;

InputEvent Key(InputKey key, bool down) {
  InputEvent e;
  e.type = down ? T::KeyDown : T::KeyUp;
  e.key = key;
  return e;
}

InputEvent Finger(T type, int id, Vector2 pixel, Vector2 window = {540, 960}) {
  InputEvent e;
  e.type = type;
  e.pointerId = id;
  e.position = pixel;
  e.screenSize = window;
  return e;
}

InputEvent Pad(Vector2 stick) {
  InputEvent e;
  e.type = T::GamepadStick;
  e.device = 3;
  e.stick = stick;
  return e;
}

InputEvent Plain(T type) {
  InputEvent e;
  e.type = type;
  return e;
}

// Writes down, once per frame and once per physics step, everything the input can change:
// so two runs with equal traces saw the same input at the same moments.
class Probe : public Component {
  SL_COMPONENT(Probe)
 public:
  std::ostringstream* trace = nullptr;
  Ref<Joystick> stick;
  int clicks = 0;
  // Stays -1 until a tap's routine has resumed, then holds the frame of the latest resume, counted
  // from born.
  int64_t clickResumed = -1;
  int64_t born = 0;

  void OnClick() {
    ++clicks;
    // Which frame a routine started by a tap resumes in depends on whether the tap came
    // before the frame or inside it.
    StartRoutine(AfterTap());
  }
  Routine AfterTap() {
    co_await NextFrame{};
    // Counted from the Probe's own first frame, because the replay starts at a different
    // Time::frameCount and absolute numbers would make equal runs look different.
    clickResumed = Time::frameCount - born;
  }
  void Awake() override { born = Time::frameCount; }
  void FixedUpdate() override { Line("step"); }
  void Update() override {
    // Each request flips the time scale between 1 and 0. In Script, Escape in frame 40 stops time
    // and the gamepad's pause in frame 44 starts it again.
    if (Input::pauseRequested()) Time::timeScale = Time::timeScale > 0.0f ? 0.0f : 1.0f;
    Line("frame");
  }

 private:
  void Line(const char* what) {
    if (trace == nullptr) return;
    // Writes 9,9 when the joystick reference is empty, so a lost joystick shows up in the trace
    // instead of being dereferenced.
    const Vector2 j = stick ? stick->axes() : Vector2(9.0f);
    const Vector2 k = Input::axes();
    *trace << what << " t=" << Time::time << " dt=" << Time::unscaledDeltaTime << " j=" << j.x << "," << j.y
           << " k=" << k.x << "," << k.y << " p=" << Input::pauseRequested() << Input::submitRequested()
           << Input::focusLost() << Application::hasFocus << " clicks=" << clicks << "@" << clickResumed << "\n";
  }
};

// The first line where two traces part, or "" when they agree.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(x, la));
    const bool moreB = static_cast<bool>(std::getline(y, lb));
    if (!moreA && !moreB) return "";
    if (la != lb || moreA != moreB) return "line " + std::to_string(line) + ": " + la + " | " + lb;
  }
}

class InputTapeTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::ResetEngine();
    Input::Install();
    Input::Reset();
    UiAutomation::Reset();
    // Registering a builder lets a test load scene 0 twice and get a new canvas and Probe for the
    // replay, with no state left over from the recorded run.
    SceneManager::Register(0, "tape", [this](Scene& s) { Build(s); });
  }
  void TearDown() override {
    // A failed ASSERT leaves the test early, perhaps with a recording or replay still running.
    // Both are ended here, and the global hooks cleared below, so that they cannot act on the next
    // test.
    InputRecorder::Cancel();
    InputPlayer::Stop();
    UiAutomation::Reset();
    Input::Reset();
    Application::hasFocus = true;
    Engine::processInput = nullptr;
    Engine::beginFrame = nullptr;
    Engine::endFrame = nullptr;
    test::EngineFixture::TearDown();
  }

  void Build(Scene& s) {
    GameObject& canvas = test::UiTestScene::MakeCanvas(s, "Canvas");
    GameObject& pad = test::UiTestScene::AddBox(canvas, "Joystick", {48, 1512}, {360, 360});
    auto& joystick = pad.AddComponent<Joystick>();
    // The knob is a child of the pad, so its box is given relative to the pad and not to the
    // canvas.
    joystick.knob = test::UiTestScene::AddBox(pad, "Knob", {0, 0}, {140, 140}).GetComponent<RectTransform>();
    GameObject& button = test::UiTestScene::AddBox(canvas, "Shield", {700, 100}, {300, 300});
    probe = &s.CreateObject("Probe").AddComponent<Probe>();
    probe->trace = &trace;
    probe->stick = Ref<Joystick>(joystick);
    Probe* p = probe;
    // Captures the Probe's pointer by value and not the fixture: the fixture's probe member is
    // reassigned at the next scene load, while this button belongs with the Probe built beside it.
    button.AddComponent<Button>().onClick += [p] { p->OnClick(); };
  }

  // A run that uses every way in: fingers on the stick and a button, keys, a gamepad,
  // focus, a tool's taps and stick, and uneven frame times with a pause in the middle.
  void Script() {
    // Six frame times used in turn, fifteen rounds in ninety frames. They mix very short and very
    // long frames, so a replay that ran on its own timing would show different dt values.
    const double uneven[] = {1.0 / 60, 0.021, 1.0 / 60, 0.0049, 0.1, 1.0 / 30};
    for (int frame = 0; frame < 90; ++frame) {
      switch (frame) {
        // On a 1080 x 1920 canvas this window's pixels count double: (114, 846) becomes (228,
        // 1692), the centre of the joystick box, 48 + 180 and 1512 + 180.
        case 2: Input::Feed(Finger(T::PointerDown, 1, {114, 846})); break;
        case 3: Input::Feed(Finger(T::PointerMove, 1, {140.25f, 830})); break;
        case 4: Input::Feed(Finger(T::PointerMove, 1, {150, 800})); break;
        case 6: Input::Feed(Finger(T::PointerUp, 1, {150, 800})); break;
        case 8:
          Input::Feed(Key(InputKey::Right, true));
          Input::Feed(Key(InputKey::Up, true));
          break;
        // Only Right is let go; Up stays held, so the tape has to carry a key state that lasts
        // across many frames without events.
        case 12: Input::Feed(Key(InputKey::Right, false)); break;
        // A 16-bit axis reading divided by its maximum, about -0.61. It has no short decimal form,
        // so rounding on the tape could show in the trace.
        case 14: Input::Feed(Pad({0.0f, -20000.0f / 32767.0f})); break;
        case 16: Input::Feed(Key(InputKey::Enter, true)); break;
        case 20: UiAutomation::Click(*SceneManager::ActiveScene().Find("Canvas/Shield")); break;
        case 40: Input::Feed(Key(InputKey::Escape, true)); break;  // pauses
        case 41: Input::Feed(Key(InputKey::Escape, false)); break;
        case 44:
          Input::Feed(Plain(T::FocusLost));
          Input::Feed(Plain(T::GamepadPause));  // resumes
          break;
        case 46: Input::Feed(Plain(T::FocusGained)); break;
        // In a 1080 x 1920 window pixels equal canvas units, so (850, 250) is the middle of the
        // Shield box, 700 + 150 and 100 + 150.
        case 50: Input::Feed(Finger(T::PointerDown, 2, {850, 250}, {1080, 1920})); break;  // another window size
        case 52: Input::Feed(Finger(T::PointerUp, 2, {850, 250}, {1080, 1920})); break;
        default: break;
      }
      // Like a pilot, the tool holds the stick anew before every frame.
      if (frame < 24) UiAutomation::SetJoystick(0.0f, 0.0f);
      else if (frame < 36) UiAutomation::SetJoystick(frame == 30 ? 1.0f : 0.35355339f, frame == 30 ? 0.0f : -0.5f);
      else UiAutomation::ReleaseJoystick();
      // Runs after this frame's events and tool calls have been made, so they belong to this frame
      // on the tape.
      Engine::RunFrame(uneven[frame % 6]);
    }
  }

  std::ostringstream trace;
  Probe* probe = nullptr;
};

TEST_F(InputTapeTest, APlayedTapeMakesTheSameFramesAsTheRecordedOnes) {
  UiAutomation::SetJoystick(0.0f, 0.0f);  // held from before the run
  Input::Feed(Key(InputKey::Down, true));
  Input::ProcessFrame(SceneManager::ActiveScene());
  SceneManager::LoadSceneNow(0);
  const Engine::Clock start = Engine::clock();
  InputRecorder::Begin();
  Script();
  ASSERT_EQ(InputRecorder::frames(), 90u);
  const std::string bytes = InputRecorder::End();
  std::string error;
  const auto decoded = InputTapeCodec::Decode(bytes, &error);
  ASSERT_TRUE(decoded) << error;
  ASSERT_EQ(decoded->frames.size(), 90u);
  const std::string recorded = trace.str();
  EXPECT_NE(recorded.find("clicks=1"), std::string::npos);
  EXPECT_NE(recorded.find("clicks=2"), std::string::npos);  // the finger's tap on the button
  EXPECT_NE(recorded.find(" p=1"), std::string::npos);
  EXPECT_NE(recorded.find("step t=0.0376667 dt=0.021"), std::string::npos);


  // Elsewhere, later, with other keys held and the clock somewhere else: the replay
  // starts from the recorded state and the live input does not reach the game.
  Input::Reset();
  UiAutomation::Reset();
  Input::Feed(Key(InputKey::Left, true));
  Input::ProcessFrame(SceneManager::ActiveScene());
  Time::time = 1234.5;
  Time::frameCount += 777;
  trace.str("");
  Engine::SetClock(start);
  SceneManager::LoadSceneNow(0);
  ASSERT_TRUE(InputPlayer::Begin(bytes));
  for (int i = 0; i < 90; ++i) {
    Input::Feed(Key(InputKey::S, true));
    UiAutomation::SetJoystick(i % 2 ? 1.0f : -1.0f, 0.0f);  // a tool is kept out as well
    Engine::RunFrame(0.5);
  }
  EXPECT_FALSE(InputPlayer::overran());
  EXPECT_TRUE(InputPlayer::stopRequested());  // the live key asks to stop watching
  EXPECT_EQ(FirstDifference(trace.str(), recorded), "");
  Engine::RunFrame(0.5);
  EXPECT_TRUE(InputPlayer::overran());
}

TEST_F(InputTapeTest, TheGamesOwnTapsInsideAFrameAreNotInput) {
  SceneManager::LoadSceneNow(0);
  InputRecorder::Begin();
  Engine::RunFrame(1.0 / 60);
  ASSERT_TRUE(Engine::beginFrame);
  // A menu pressing a button for a key does so inside a frame.
  Engine::processInput = [](Scene& s) {
    // The replacement hook still has to run the normal input step, which it would otherwise
    // displace.
    Input::ProcessFrame(s);
    UiAutomation::Click(*s.Find("Canvas/Shield"));
  };
  Engine::RunFrame(1.0 / 60);
  // Puts the normal input step back, so the third frame gets no tap from inside and the one below
  // is its only tap.
  Input::Install();
  UiAutomation::Click(*SceneManager::ActiveScene().Find("Canvas/Shield"));  // a tool, between frames
  Engine::RunFrame(1.0 / 60);
  const auto tape = InputTapeCodec::Decode(InputRecorder::End());
  ASSERT_TRUE(tape);
  ASSERT_EQ(tape->frames.size(), 3u);
  // The tap inside the second frame is left off the tape because the game makes it again during a
  // replay; with both, the button would be pressed twice.
  EXPECT_TRUE(tape->frames[1].items.empty());
  ASSERT_EQ(tape->frames[2].items.size(), 1u);
  EXPECT_EQ(tape->frames[2].items[0].kind, TapeItem::Kind::Click);
  EXPECT_EQ(tape->frames[2].items[0].path, "Canvas/Shield");
  // Both taps reached the button, though only the one made between frames was recorded.
  EXPECT_EQ(probe->clicks, 2);
}

TEST(InputTapeCodecTest, EveryItemComesBackBitForBit) {
  InputTape tape;
  tape.start.keysHeld = 0b101;
  tape.start.stick = {0.5f, -12345.0f / 32767.0f};
  tape.start.stickDevice = 2;
  tape.start.joystickOverride = Vector2(0.1f, -1.0f);
  tape.start.hasFocus = false;
  auto frame = [&](double dt, std::vector<TapeItem> items = {}) { tape.frames.push_back({dt, std::move(items)}); };
  // Leaves kind at its default, which marks the item as a plain input event.
  auto event = [](InputEvent e) {
    TapeItem item;
    item.event = e;
    return item;
  };
  auto tool = [](TapeItem::Kind kind, std::string path, Vector2 value) {
    TapeItem item;
    item.kind = kind;
    item.path = std::move(path);
    item.value = value;
    return item;
  };
  // A long run of equal frames before the busy ones, and another at the end, to exercise the
  // packing that the size check relies on.
  for (int i = 0; i < 300; ++i) frame(1.0 / 60);
  frame(0.0173, {event(Key(InputKey::Escape, true)), event(Finger(T::PointerDown, 1, {10, 20}))});
  // Covers a fraction, a negative coordinate, a very large one, and a window size that changes
  // between two events of one frame.
  frame(0.0173, {event(Finger(T::PointerMove, 1, {10.5f, -3})), event(Finger(T::PointerMove, 7, {1e9f, 2}, {1, 1}))});
  frame(0.0, {event(Pad({1.0f, -0.25f})), event(Plain(T::GamepadSubmit)), event(Plain(T::FocusLost))});
  frame(1.0 / 144, {tool(TapeItem::Kind::Click, "Canvas/ShieldPanel", {}),
                    tool(TapeItem::Kind::Joystick, "", {0.35355339f, -0.5f}),
                    tool(TapeItem::Kind::Drag, "Canvas/Store/Scroll", {-300.0f, 0.25f})});
  // Repeats the previous frame's path and stick value, so a shortened form for repeats must still
  // bring back the full values.
  frame(1.0 / 144, {tool(TapeItem::Kind::Click, "Canvas/ShieldPanel", {}),
                    tool(TapeItem::Kind::Joystick, "", {0.35355339f, -0.5f}),
                    tool(TapeItem::Kind::ReleaseJoystick, "", {})});
  // Negative zero equals zero under ==, so only the comparison of bits below can tell whether its
  // sign survived.
  frame(-0.0);
  for (int i = 0; i < 1000; ++i) frame(1.0 / 50);

  const std::string bytes = InputTapeCodec::Encode(tape);
  std::string error;
  const auto back = InputTapeCodec::Decode(bytes, &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->frames.size(), tape.frames.size());
  for (size_t i = 0; i < tape.frames.size(); ++i) {
    EXPECT_EQ(std::bit_cast<uint64_t>(back->frames[i].frameTime), std::bit_cast<uint64_t>(tape.frames[i].frameTime))
        << i;
    EXPECT_EQ(back->frames[i].items, tape.frames[i].items) << i;
  }
  EXPECT_EQ(back->start.keysHeld, tape.start.keysHeld);
  EXPECT_EQ(back->start.stick, tape.start.stick);
  EXPECT_EQ(back->start.stickDevice, 2);
  EXPECT_EQ(back->start.joystickOverride, tape.start.joystickOverride);
  EXPECT_FALSE(back->start.hasFocus);
  // Quiet frames cost next to nothing: 1,300 of them and the busy ones above.
  EXPECT_LT(bytes.size(), 200u);
}

TEST(InputTapeCodecTest, DamagedTapesAreRefusedWholeNeverHalfRead) {
  InputTape tape;
  for (int i = 0; i < 400; ++i) {
    TapeFrame f{1.0 / 60, {}};
    if (i % 50 == 7) {
      TapeItem item;
      item.event = Finger(T::PointerDown, 1, {float(i), 3});
      f.items.push_back(item);
      item.kind = TapeItem::Kind::Click;
      item.path = "Canvas/PauseButton";
      f.items.push_back(item);
    }
    tape.frames.push_back(f);
  }
  const std::string good = InputTapeCodec::Encode(tape);
  ASSERT_TRUE(InputTapeCodec::Decode(good));
  // Every cut is refused.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(InputTapeCodec::Decode(good.substr(0, n))) << n;

  struct Case {
    const char* what;
    std::string bytes;
  };
  // The tape ends with the end mark and the frame count (400: two bytes).
  const size_t end = good.size() - 3;
  std::string extra = good + "x";
  std::string unknown = good;
  unknown.insert(end, 1, '\x7f');
  std::string itemsLeft = good;
  itemsLeft.insert(end, 1, '\x1a');  // focus lost, then no frame
  std::string tooMany = good;
  tooMany.insert(end, 1, '\x80');  // one frame more than the count
  std::string fewer = good;
  fewer[end + 1] = static_cast<char>(fewer[end + 1] + 1);  // a count one more than its frames
  InputTape crowded;
  crowded.frames.push_back({1.0 / 60, {}});
  TapeItem longClick;
  longClick.kind = TapeItem::Kind::Click;
  longClick.path = std::string(InputTapeCodec::kMaxPathLength, 'p');
  // Two bytes each on the tape, a whole path each once read.
  const size_t clicks = InputTapeCodec::kMaxFrameInputBytes / InputTapeCodec::kMaxPathLength + 1;
  crowded.frames[0].items.assign(clicks, longClick);
  const Case cases[] = {
      {"empty", ""},
      {"bytes after the end", extra},
      {"unknown entry", unknown},
      {"input without a frame", itemsLeft},
      {"more frames than counted", tooMany},
      {"fewer frames than counted", fewer},
      {"a frame of more input than a run holds", InputTapeCodec::Encode(crowded)},
      {"a frame before any frame time", std::string("\x00\x00\x00\x00\x00\x01\x80\x00\x01", 9)},
      {"a pointer before any window size", std::string("\x00\x00\x00\x00\x00\x01\x02\x28\x12\x02\x00\x00\x80\x00\x01", 15)},
      {"an overlong number", std::string("\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x01", 11)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputTapeCodec::Decode(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // Any single changed byte either reads as some other tape or is refused; nothing worse.
  for (size_t i = 0; i < good.size(); ++i)
    for (uint8_t flip : {0x01, 0x80, 0xff}) {
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] ^ flip);
      (void)InputTapeCodec::Decode(bad);
    }
}

}  // namespace
}  // namespace sl
