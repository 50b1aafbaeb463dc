// Frame order, when Start runs, removal at the end of the frame and deferred calls.
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace sl {
namespace {

// Components write a line here for each callback they get, and the tests compare the lines with
// the order they expect. Recorder logs nearly every callback under its label, while the smaller
// components override one or none, to show which of them the scene ticks. Tests build objects in
// the fixture's scene, run Frames and read the journal. It is shared by the whole file, so SetUp
// empties it, and tests clear it again to drop the lines of their own preparation.
std::vector<std::string> journal;

class Recorder : public Component {
  SL_COMPONENT(Recorder)
 public:
  // Read at the moment of each callback, so lines written before a test sets it start with "r".
  std::string label = "r";
  void Awake() override { journal.push_back(label + ":Awake"); }
  void Start() override { journal.push_back(label + ":Start"); }
  void FixedUpdate() override { journal.push_back(label + ":Fixed"); }
  void Update() override { journal.push_back(label + ":Update"); }
  void OnDestroy() override { journal.push_back(label + ":Destroy"); }
  void OnDisable() override { journal.push_back(label + ":Disable"); }
  void Note() { journal.push_back(label + ":Deferred"); }
};

// Spawns a Recorder from its own Start; the new one must not start inside that call.
class Spawner : public Component {
  SL_COMPONENT(Spawner)
 public:
  void Start() override {
    auto& r = gameObject().scene().CreateObject("child").AddComponent<Recorder>();
    r.label = "spawned";
    journal.push_back("spawner:Start returns");
  }
};

class UpdateOnly : public Component {
  SL_COMPONENT(UpdateOnly)
 public:
  void Update() override { journal.push_back("update-only:Update"); }
};
// The override is private on purpose of the check below: a class must be ticked whatever access
// its override has.
class FixedOnly : public Component {
  SL_COMPONENT(FixedOnly)
 private:
  void FixedUpdate() override { journal.push_back("fixed-only:Fixed"); }
};
// Overrides Start but neither update, so its tick mask is 0 and it is in neither update list.
class Inert : public Component {
  SL_COMPONENT(Inert)
 public:
  void Start() override {}
};
// Inherits its base's Update without declaring one of its own.
class UpdateHeir : public UpdateOnly {
  SL_COMPONENT(UpdateHeir)
};

class LifecycleTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    journal.clear();
  }
};

TEST_F(LifecycleTest, FrameRunsStartFixedUpdateDeferredInOrder) {
  auto& r = scene().CreateObject("a").AddComponent<Recorder>();
  EXPECT_EQ(journal, std::vector<std::string>{"r:Awake"});  // Awake at creation, no Start yet
  // Queued before the first frame, yet it must run after Start, FixedUpdate and Update.
  Defer(&r, &Recorder::Note);
  journal.clear();
  Frames(1, 0.02);  // exactly one physics step
  EXPECT_EQ(journal, (std::vector<std::string>{"r:Start", "r:Fixed", "r:Update", "r:Deferred"}));
}

TEST_F(LifecycleTest, OnlyComponentsWhoseClassOverridesAnUpdateAreTickedInCreationOrder) {
  // These instances belong to no object: the mask depends on the class alone.
  EXPECT_EQ(Inert().TickMask(), 0u);
  EXPECT_EQ(UpdateOnly().TickMask(), Component::kTickUpdate);
  EXPECT_EQ(FixedOnly().TickMask(), Component::kTickFixedUpdate);
  EXPECT_EQ(UpdateHeir().TickMask(), Component::kTickUpdate);
  EXPECT_EQ(Recorder().TickMask(), Component::kTickUpdate | Component::kTickFixedUpdate);

  GameObject& a = scene().CreateObject("a");
  GameObject& b = scene().CreateObject("b");
  // The components alternate between the two objects, so creation order differs from going through
  // a and then b. An implementation that walked object by object would fail the list checks.
  Component& inert = a.AddComponent<Inert>();
  Component& fixed = b.AddComponent<FixedOnly>();
  Component& heir = a.AddComponent<UpdateHeir>();
  Component& both = b.AddComponent<Recorder>();
  Component& update = a.AddComponent<UpdateOnly>();
  using List = std::vector<Component*>;
  EXPECT_EQ(scene().components(), (List{&inert, &fixed, &heir, &both, &update}));
  EXPECT_EQ(scene().updating(), (List{&heir, &both, &update}));
  EXPECT_EQ(scene().fixedUpdating(), (List{&fixed, &both}));

  journal.clear();
  Frames(1, 0.02);
  // All fixed updates come before all updates, each in list order. The first "update-only:Update"
  // is from the heir, which logs through its base's method, and the second is from the UpdateOnly
  // made last.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:Start", "fixed-only:Fixed", "r:Fixed",
                                               "update-only:Update", "r:Update",
                                               "update-only:Update"}));
  // Takes both fixed-updating components with it, so that list ends up empty while the other keeps
  // its order.
  Destroy(b);
  Frames(1);
  EXPECT_EQ(scene().updating(), (List{&heir, &update}));
  EXPECT_TRUE(scene().fixedUpdating().empty());
}

TEST_F(LifecycleTest, StartNeverRunsInsideTheCallThatCreatedTheObject) {
  scene().CreateObject("s").AddComponent<Spawner>();
  // The spawned component starts within this same frame, but after the spawner's Start has
  // returned.
  Frames(1);
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[0], "r:Awake");  // Awake runs inside AddComponent, before the label is set
  EXPECT_EQ(journal[1], "spawner:Start returns");
  EXPECT_EQ(journal[2], "spawned:Start");
}

TEST_F(LifecycleTest, BuildBatchDelaysAwakeUntilFieldsAreSet) {
  // Until EndBuild, Awake is held back. Without the batch it would run inside AddComponent and log
  // "r:Awake", before the label was set.
  scene().BeginBuild();
  auto& r = scene().CreateObject("a").AddComponent<Recorder>();
  r.label = "configured";
  scene().EndBuild();
  EXPECT_EQ(journal, std::vector<std::string>{"configured:Awake"});
}

TEST_F(LifecycleTest, RemovalHappensAtFrameEndAndReferencesReadEmptyAfter) {
  GameObject& go = scene().CreateObject("doomed");
  auto& r = go.AddComponent<Recorder>();
  Ref<GameObject> goRef(&go);
  Ref<Recorder> compRef(&r);
  Frames(1);
  Destroy(go);
  EXPECT_TRUE(goRef) << "still there until the end of the frame";
  // The object is marked at once, while references to it go on working until the frame ends. Code
  // that holds a reference can ask destroyed() to tell the difference.
  EXPECT_TRUE(go.destroyed());
  journal.clear();
  Frames(1);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(journal.back(), "r:Destroy");
  EXPECT_EQ(scene().objects().size(), 0u);
}

TEST_F(LifecycleTest, AReferenceToARemovedObjectStaysEmptyWhenItsSlotIsReused) {
  GameObject& go = scene().CreateObject("old");
  Ref<GameObject> goRef(&go);
  Ref<Recorder> compRef(&go.AddComponent<Recorder>());
  // Copies of the handles, taken while the objects live, so that the old slots and generations can
  // still be looked up after removal.
  const Handle oldObject = go.handle(), oldComponent = compRef.Get()->handle();
  Destroy(go);
  Frames(1);

  // Freed slots are taken again by whatever is made next: the same slots, new generations.
  GameObject& fresh = scene().CreateObject("new");
  auto& freshRecorder = fresh.AddComponent<Recorder>();
  // A set, because the object and the component may take the freed slots in either order.
  const std::set<uint32_t> reused = {fresh.handle().index, freshRecorder.handle().index};
  // If the slots were not reused, the checks below would pass without testing the generation at
  // all, so the test stops here instead.
  ASSERT_TRUE(reused.contains(oldObject.index) && reused.contains(oldComponent.index))
      << "this test needs the old slots reused";
  EXPECT_FALSE(goRef) << "an old reference must not reach the new object in its slot";
  EXPECT_FALSE(compRef);
  EXPECT_EQ(Object::Resolve(oldObject), nullptr);
  EXPECT_EQ(Object::Resolve(oldComponent), nullptr);
  EXPECT_EQ(Ref<GameObject>(&fresh).Get(), &fresh);
}

TEST_F(LifecycleTest, DeferredCallToRemovedTargetIsSkipped) {
  GameObject& go = scene().CreateObject("a");
  Ref<Recorder> r(&go.AddComponent<Recorder>());
  Frames(1);
  Destroy(go);
  Frames(1);  // removed at the end of this frame
  Defer(r, &Recorder::Note);  // the recorder is gone: the ref is already empty
  Frames(1);
  // Checks every line, as the journal still holds the recorder's earlier ones.
  for (auto& line : journal) EXPECT_NE(line, "r:Deferred");
}

TEST_F(LifecycleTest, DeactivatedObjectsDoNotUpdateAndStartWhenActivated) {
  GameObject& parent = scene().CreateObject("p");
  GameObject& child = parent.CreateChild("c");
  parent.SetActive(false);
  // The child itself was never switched off; its parent's state is enough to hold back Awake.
  child.AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(journal.empty()) << "inactive: no Awake, no Start, no Update";
  parent.SetActive(true);
  Frames(1);
  // Awake was put off, not lost: it comes first once the parent is active, and Start follows.
  EXPECT_EQ(journal.front(), "r:Awake");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "r:Start"), journal.end());
}

TEST_F(LifecycleTest, DeactivatingSendsDisableToTheObjectAndItsActiveChildren) {
  GameObject& parent = scene().CreateObject("p");
  parent.AddComponent<Recorder>().label = "parent";
  GameObject& child = parent.CreateChild("c");
  child.AddComponent<Recorder>().label = "child";
  Frames(1);
  journal.clear();
  parent.SetActive(false);
  // No frame runs in between, so OnDisable is sent inside SetActive, to the parent before the
  // child.
  EXPECT_EQ(journal, (std::vector<std::string>{"parent:Disable", "child:Disable"}));
}

TEST(FixedStepPlanTest, CountsWholeStepsAndKeepsRemainder) {
  struct Case {
    double acc, frame;
    int steps;
    double remainder;
  };
  // With a step of 0.02 and at most 8 steps: 0.01 left over plus a frame of 0.02 is 0.03, so one
  // step runs and 0.01 remains. A frame of 1.0 holds 50 steps; 8 run and the other 42 are dropped,
  // leaving a remainder of 0 so that later frames do not try to catch up.
  const Case cases[] = {
      {0.0, 1.0 / 60.0, 0, 1.0 / 60.0},
      {0.01, 0.02, 1, 0.01},
      {0.0, 0.02, 1, 0.0},
      {0.0, 0.06, 3, 0.0},
      {0.0, 1.0, 8, 0.0},  // a hitch is capped and its backlog dropped
      {0.0, 0.0, 0, 0.0},
  };
  for (const Case& c : cases) {
    FixedStepPlan p = PlanFixedSteps(c.acc, c.frame, 0.02, 8);
    EXPECT_EQ(p.steps, c.steps) << c.acc << " + " << c.frame;
    EXPECT_NEAR(p.remainder, c.remainder, 1e-9) << c.acc << " + " << c.frame;
  }
}

TEST_F(LifecycleTest, SixtyHertzFramesRunFiftyStepsPerSecond) {
  scene().CreateObject("a").AddComponent<Recorder>();
  // Sixty frames of 1/60 s are one second, or 50 steps of 0.02 s. Most frames run one step and
  // some none, and rounding must not lose the last.
  Frames(60);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Fixed"), 50);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Update"), 60);
}

}  // namespace
}  // namespace sl
