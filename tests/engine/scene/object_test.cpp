/*
 * Builds small object trees in a real Engine, advances it by hand with Step, and checks what
 * lookups, refs and the hierarchy report afterwards. The Objects fixture supplies the clock and
 * engine, and small components act as probes: some hold refs, one destroys another object during
 * its update, others exist to be found by type. Recorder writes its callbacks into a Journal owned
 * by the test body. Work that is deferred to the end of a frame shows up only after a Step, so the
 * order of steps and checks matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "recorder.h"

namespace tarnbury {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::Recorder;

constexpr double kFrame = 1.0 / 30;

struct Holder : Component {
  Ref<Object> target;
  Ref<Holder> partner;
  int counter = 0;
};

// Destroys its target from inside its own update.
struct Destroyer : Component {
  Ref<Object> target;
  bool immediate = false;
  void Update() override {
    // A destroyed target makes the ref false, so later updates stop here instead of dereferencing
    // a dead ref, which throws.
    if (!target) return;
    if (immediate) {
      DestroyImmediate(*target);
    } else {
      Destroy(*target);
    }
  }
};

class Objects : public ::testing::Test {
 protected:
  // Declared before the engine, which is built with its address, and so destroyed after it.
  ManualClock clock;
  Engine engine{&clock};
};

TEST_F(Objects, DestroyWaitsForTheEndOfTheFrameAndRefsNoticeIt) {
  Object& victim = engine.CreateObject("Victim");
  // Recorder keeps a raw pointer to this local, while the fixture's engine outlives the test body.
  // The victim is gone after the step, so no recorder is left pointing at it.
  Journal journal;
  auto& recorder = victim.Add<Recorder>();
  // Awake and OnEnable have already run inside Add, before the journal was attached, so the
  // expected list begins at Start.
  recorder.journal = &journal;
  Ref<Object> object = victim;
  Ref<Recorder> component = recorder;
  engine.CreateObject("Killer").Add<Destroyer>().target = victim;
  engine.Step(kFrame);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  // Access through a dead ref throws, while TryGet reports the same state as a null pointer.
  EXPECT_THROW(object->name(), std::logic_error);
  EXPECT_EQ(component.TryGet(), nullptr);
  // It updated in the frame that destroyed it, then went.
  EXPECT_THAT(journal.Take(),
              ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"));
  EXPECT_EQ(engine.FindByPath("Victim"), nullptr);
}

TEST_F(Objects, DestroyingAnObjectThatHasNotUpdatedYetInThisFrameIsSafe) {
  Object& a = engine.CreateObject("A");
  Object& b = engine.CreateObject("B");
  auto& destroyer = a.Add<Destroyer>();
  destroyer.target = b;
  destroyer.immediate = true;
  Journal journal;
  b.Add<Recorder>().journal = &journal;
  engine.Step(kFrame);
  // The second frame runs the destroyer again, now with a dead ref, and goes over the component
  // lists without B.
  engine.Step(kFrame);
  EXPECT_EQ(engine.faults(), 0);
  EXPECT_EQ(engine.FindByPath("B"), nullptr);
}

TEST_F(Objects, LookupByChildPathFindsInactiveChildrenButSceneLookupsDoNot) {
  Object& root = engine.CreateObject("Root");
  Object& hidden = root.AddChild("Hidden");
  hidden.AddChild("Deep").Add<Holder>();
  // Only the middle object is switched off. Deep is hidden from the scene through its parent.
  hidden.SetActive(false);
  // A path given to Find starts below the object it is called on, while a scene path starts with
  // the root's own name.
  EXPECT_EQ(root.Find("Hidden/Deep"), hidden.child(0));
  EXPECT_EQ(engine.FindByPath("Root/Hidden/Deep"), nullptr);
  EXPECT_EQ(engine.FindByType<Holder>(), nullptr);
  EXPECT_NE(root.GetInChildren<Holder>(true), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(engine.FindByPath("Root/Hidden/Deep"), hidden.child(0));
  EXPECT_EQ(engine.FindByType<Holder>(), hidden.child(0)->Get<Holder>());
  EXPECT_EQ(hidden.child(0)->path(), "Root/Hidden/Deep");
}

TEST_F(Objects, ACopiedSubtreeRemapsRefsInsideItAndKeepsRefsOutside) {
  Object& outside = engine.CreateObject("Outside");
  Object& original = engine.CreateObject("Row");
  Object& label = original.AddChild("Label");
  auto& rowHolder = original.Add<Holder>();
  auto& labelHolder = label.Add<Holder>();
  // One ref to an object and one to a component, both inside the subtree, and below them one that
  // leads out of it: remapping has to tell these apart.
  rowHolder.target = label;
  rowHolder.partner = labelHolder;
  labelHolder.target = outside;
  rowHolder.counter = 3;

  Object& copy = engine.Instantiate(original);
  auto* copiedRow = copy.Get<Holder>();
  auto* copiedLabel = copy.Find("Label")->Get<Holder>();
  EXPECT_EQ(copiedRow->counter, 3);
  EXPECT_EQ(copiedRow->target.get(), copy.Find("Label"));
  EXPECT_EQ(copiedRow->partner.get(), copiedLabel);
  EXPECT_EQ(copiedLabel->target.get(), &outside);
  // The original is untouched.
  EXPECT_EQ(rowHolder.target.get(), &label);
}

TEST_F(Objects, ReparentingKeepsTheWorldPoseWhenAsked) {
  Object& a = engine.CreateObject("A");
  a.transform().SetLocal({10, 0, 0}, Euler(0, 90, 0), Vec3{2});
  Object& b = engine.CreateObject("B");
  b.transform().SetPosition({10, 0, 2});
  // The offset from a is (0, 0, 2). Local (-1, 0, 0) doubles to (-2, 0, 0), turns 90 degrees about
  // y into (0, 0, 2), and lands on (10, 0, 2) once a's position is added.
  b.SetParent(&a, true);
  EXPECT_LT(glm::distance(b.transform().position(), Vec3(10, 0, 2)), 1e-4);
  EXPECT_LT(glm::distance(b.transform().localPosition(), Vec3(-1, 0, 0)), 1e-4);
  b.SetParent(nullptr);
  EXPECT_EQ(b.parent(), nullptr);
  // An object without a parent becomes a root again, and joins at the end of the list.
  EXPECT_EQ(engine.activeScene().roots().back(), &b);
}

TEST_F(Objects, SiblingOrderCanBeChanged) {
  Object& root = engine.CreateObject("Root");
  for (const char* name : {"a", "b", "c"}) root.AddChild(name);
  // Moving c to the front gives c, a, b. Child 1 is then a, and sending it last gives c, b, a.
  root.child(2)->SetSiblingIndex(0);
  root.child(1)->SetAsLastSibling();
  std::vector<std::string> names;
  for (Object* child : root.children()) names.push_back(child->name());
  EXPECT_THAT(names, ElementsAre("c", "b", "a"));
}

// A component that only overrides Awake costs nothing per frame; the engine drops it from the lists on
// the first call of the base callback.
struct Idle : Component {
  // Shared by all instances and not reset, so a repeated run in one process starts above zero. The
  // test therefore checks for at least 2000.
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST_F(Objects, ManyIdleObjectsStepCheaply) {
  Object& root = engine.CreateObject("Root");
  for (int i = 0; i < 2000; ++i) root.AddChild("Idle").Add<Idle>();
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  EXPECT_GE(Idle::awakes, 2000);
  EXPECT_EQ(engine.faults(), 0);
}

// An interface beside the component base, so that a cast to it moves the pointer.
struct Listener {
  virtual ~Listener() = default;
  virtual int Heard() const = 0;
};
struct Sensor : Component, Listener {
  int Heard() const override { return 1; }
};
struct LoudSensor : Sensor {
  int Heard() const override { return 2; }
};

TEST_F(Objects, TypedLookupsAnswerTheSameEveryTimeAndOnCopies) {
  Object& original = engine.CreateObject("Original");
  original.Add<Holder>();
  auto& loud = original.Add<LoudSensor>();
  auto& plain = original.Add<Sensor>();
  engine.Step(kFrame);
  Object& copy = engine.Instantiate(original);
  for (Object* object : {&original, &copy}) {
    // Twice: the second ask is answered from what the first learnt about each class.
    for (int ask = 0; ask < 2; ++ask) {
      ASSERT_NE(object->Get<Listener>(), nullptr);
      // LoudSensor was added before the plain Sensor, and Get returns the first match, so the
      // answer is 2 and not 1.
      EXPECT_EQ(object->Get<Listener>()->Heard(), 2);
      EXPECT_EQ(object->GetAll<Sensor>().size(), 2u);
      EXPECT_EQ(object->GetAll<Listener>().size(), 2u);
      EXPECT_NE(object->Get<LoudSensor>(), nullptr);
      // A miss is asked for twice as well, since a remembered "no" has to stay a "no".
      EXPECT_EQ(object->Get<Destroyer>(), nullptr);
      EXPECT_NE(object->Get<Component>(), nullptr);
    }
  }
  EXPECT_EQ(original.Get<LoudSensor>(), &loud);
  EXPECT_EQ(original.GetAll<Sensor>(), (std::vector<Sensor*>{&loud, &plain}));
  EXPECT_NE(copy.Get<LoudSensor>(), &loud);
  Destroy(loud);
  // Destroy takes effect at the end of the frame. After this step the plain Sensor is the first
  // Listener left.
  engine.Step(kFrame);
  EXPECT_EQ(original.Get<Listener>()->Heard(), 1);
  EXPECT_EQ(original.Get<LoudSensor>(), nullptr);
}

}  // namespace
}  // namespace tarnbury
