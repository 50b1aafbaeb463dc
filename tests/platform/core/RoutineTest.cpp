// Routine timing: game-second waits follow the time scale, frame waits do not; routines end
// with their host; a plain object's routine keeps it alive.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace sl {
namespace {

// Starts coroutines on a component, advances frames and checks when the bodies resume and when
// they are destroyed. Host does nothing except carry them. The bodies report through a Counter
// that the test owns, and Countdown's guard writes to it when the coroutine goes, so a countdown
// has to end or be stopped before its counter leaves scope. The Generator test covers the other
// direction, a routine that owns the object it works for.
class Host : public Component {
  SL_COMPONENT(Host)
};

struct Counter {
  int steps = 0;
  bool finished = false;
  bool destroyed = false;
};

// Guard whose destructor tells us the routine frame was destroyed.
struct FrameGuard {
  Counter* c;
  // Runs when the body finishes and also when a waiting coroutine is destroyed, so destroyed
  // without finished means it was cut short.
  ~FrameGuard() { c->destroyed = true; }
};

Routine Countdown(Counter* c, int n, float step) {
  FrameGuard guard{c};
  for (int i = 0; i < n; ++i) {
    co_await WaitSeconds{step};
    ++c->steps;
  }
  c->finished = true;
}

Routine EveryFrame(Counter* c) {
  for (;;) {
    ++c->steps;
    co_await NextFrame{};
  }
}

class RoutineTest : public test::EngineFixture {
 protected:
  Host& host() {
    // Created on first use. The Ref reads empty once the host is removed, so a later call would
    // make a new one.
    if (!host_) host_ = Ref<Host>(&scene().CreateObject("host").AddComponent<Host>());
    return *host_;
  }
  Ref<Host> host_;
};

TEST_F(RoutineTest, QuarterSecondCountdownEndsOnTime) {
  Counter c;
  // 29 waits of 0.25 s are 7.25 s, 15 frames each. If each wait ended a single frame late, the
  // countdown would take 464 frames instead of 435.
  host().StartRoutine(Countdown(&c, 29, 0.25f));
  Frames(434);  // 7.2333 s
  EXPECT_FALSE(c.finished);
  Frames(1);  // 435 frames of 1/60 s = 7.25 s
  EXPECT_TRUE(c.finished);
  EXPECT_EQ(c.steps, 29);
}

TEST_F(RoutineTest, BodyRunsEagerlyUpToFirstWait) {
  Counter c;
  host().StartRoutine(EveryFrame(&c));
  EXPECT_EQ(c.steps, 1);
  Frames(3);
  EXPECT_EQ(c.steps, 4);
}

TEST_F(RoutineTest, SecondWaitsStandStillAtTimeScaleZeroButFrameWaitsGoOn) {
  Counter timed, framed;
  host().StartRoutine(Countdown(&timed, 1, 0.1f));
  host().StartRoutine(EveryFrame(&framed));
  Time::timeScale = 0.0f;
  Frames(30);
  EXPECT_EQ(timed.steps, 0);
  // One step at the start, before any frame, and then one for each of the 30 frames.
  EXPECT_EQ(framed.steps, 31);
  Time::timeScale = 1.0f;
  // Six frames of 1/60 s are 0.1 s, while 0.1f is a hair more, so the wait must allow for rounding
  // to end here.
  Frames(6);
  EXPECT_EQ(timed.steps, 1);
}

TEST_F(RoutineTest, RoutineEndsWhenHostIsRemovedOrDeactivated) {
  Counter removed, deactivated;
  host().StartRoutine(Countdown(&removed, 100, 0.1f));
  GameObject& other = scene().CreateObject("other");
  other.AddComponent<Host>().StartRoutine(Countdown(&deactivated, 100, 0.1f));
  Frames(1);
  Destroy(host().gameObject());
  other.SetActive(false);
  Frames(2);
  EXPECT_TRUE(removed.destroyed);
  EXPECT_TRUE(deactivated.destroyed);
  other.SetActive(true);
  // Half a second is enough for several waits of 0.1 s, so a routine that resumed would have
  // counted.
  Frames(30);
  EXPECT_EQ(deactivated.steps, 0) << "a stopped routine never comes back";
}

// A generator that is not a component: its routine holds it alive.
class Generator : public std::enable_shared_from_this<Generator> {
 public:
  explicit Generator(int* ticks) : ticks_(ticks) {}
  void Begin(Component& host) { host.StartRoutine(Run(shared_from_this())); }
  // Raised by the test after construction and lowered by the destructor. Copying is deleted, so no
  // copy can lower it a second time.
  static inline int alive = 0;
  Generator(const Generator&) = delete;
  ~Generator() { --alive; }

 private:
  // Static with the pointer taken by value, because parameters are kept in the coroutine's frame.
  // A member coroutine would hold just a bare this, and the object could go while the routine
  // waits.
  static Routine Run(std::shared_ptr<Generator> self) {
    for (int i = 0; i < 3; ++i) {
      co_await WaitSeconds{0.1f};
      ++*self->ticks_;
    }
  }
  int* ticks_;
};

TEST_F(RoutineTest, PlainObjectRoutineKeepsItAliveUntilItEnds) {
  int ticks = 0;
  {
    auto gen = std::make_shared<Generator>(&ticks);
    ++Generator::alive;
    gen->Begin(host());
  }
  // The test's own pointer is gone by now; the routine holds the last one.
  EXPECT_EQ(Generator::alive, 1);
  Frames(30);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(Generator::alive, 0);
}

TEST_F(RoutineTest, SceneLoadEndsEveryRoutine) {
  Counter c;
  host().StartRoutine(Countdown(&c, 100, 0.1f));
  SceneManager::LoadScene(0);
  Frames(1);
  EXPECT_TRUE(c.destroyed);
  EXPECT_EQ(scene().routineCount(), 0u);
}

}  // namespace
}  // namespace sl
