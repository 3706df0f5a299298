/*
 * Pins down when components wake, start, update and end as objects are activated, cloned from
 * templates or loaded with scenes. Recorders write their callbacks to the fixture's journal; the
 * tests step the engine by hand and compare what was written. Taking from the journal also empties
 * it, so each check sees the calls since the last one. Small local components cover what needs a
 * field, a shared log or a fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "recorder.h"

namespace tarnbury {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::Recorder;

constexpr double kFrame = 1.0 / 30;

class ComponentLifeCycle : public ::testing::Test {
 protected:
  // The journal outlives the engine, whose destruction still writes to it.
  Journal journal;
  // Declared before the engine, which is handed its address, and so destroyed after it.
  ManualClock clock;
  Engine engine{&clock};

  Recorder& AddRecorder(Object& object, std::string label) {
    // Fields are set before the component wakes only through templates; on a live object Add wakes it.
    auto& recorder = object.Add<Recorder>();
    recorder.journal = &journal;
    recorder.label = std::move(label);
    return recorder;
  }
};

TEST_F(ComponentLifeCycle, StartWaitsForTheFrameAndRunsOnceBeforeTheFirstUpdate) {
  Object& object = engine.CreateObject("A");
  AddRecorder(object, "a");
  EXPECT_THAT(journal.Take(), ElementsAre());  // Awake ran before the journal was set.
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_THAT(journal.Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(ComponentLifeCycle, AnInactiveObjectWakesOnFirstActivation) {
  Object& object = engine.CreateObject("A");
  object.SetActive(false);
  // Added while the object is asleep, so the journal is in place before Awake; the label is left
  // at its default, r.
  Recorder& recorder = object.Add<Recorder>();
  recorder.journal = &journal;
  engine.Step(kFrame);
  EXPECT_THAT(journal.Take(), ElementsAre());
  // Awake comes at once with the first activation and is not repeated by the second; Start is left
  // to the next step.
  object.SetActive(true);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"));
  engine.Step(kFrame);
  EXPECT_THAT(journal.Take(), ElementsAre("r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(ComponentLifeCycle, DisablingStopsUpdatesAndDeactivatingAParentReachesChildren) {
  Object& parent = engine.CreateObject("P");
  Object& child = parent.AddChild("C");
  Recorder& recorder = AddRecorder(child, "c");
  engine.Step(kFrame);
  // Drops the entries of the first frame so that the check below sees the switches alone.
  journal.Take();
  recorder.SetEnabled(false);
  engine.Step(kFrame);
  recorder.SetEnabled(true);
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  engine.Step(kFrame);
  EXPECT_THAT(journal.Take(), ElementsAre("c.OnDisable", "c.OnEnable", "c.OnDisable"));
}

// A template whose component has its fields set by the builder: it must wake with them in place.
struct Configured : Component {
  int value = 0;
  // Stays -1 until Awake runs, which tells a sleeping template from a woken copy.
  int valueAtAwake = -1;
  void Awake() override { valueAtAwake = value; }
};

Object& BuildConfigured(Builder& b) {
  Object& root = b.Root("Configured");
  // Add does not wake the component while a template is being built, so the 7 is there when a copy
  // wakes.
  root.Add<Configured>().value = 7;
  root.AddChild("Inner").SetActive(false);
  return root;
}
TARNBURY_TEMPLATE("Tests/Configured", BuildConfigured);

TEST_F(ComponentLifeCycle, ATemplateWakesInsideInstantiateWithItsFieldsSet) {
  Object* copy = engine.Instantiate("Tests/Configured");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Configured(Clone)");
  EXPECT_EQ(copy->Get<Configured>()->valueAtAwake, 7);
  // The template itself never wakes.
  EXPECT_EQ(engine.LoadTemplate("Tests/Configured")->Get<Configured>()->valueAtAwake, -1);
  EXPECT_EQ(engine.Instantiate("Tests/Missing"), nullptr);
}

// In a scene every wake comes before any start, whatever the order of objects.
struct Order : Component {
  // Shared by the class because the engine builds the scene itself; a test must point it at its
  // own vector before the scene wakes.
  static inline std::vector<std::string>* log = nullptr;
  std::string label;
  void Awake() override { log->push_back("Awake " + label); }
  void Start() override { log->push_back("Start " + label); }
};

void BuildOrderScene(Scene& scene, Builder&) {
  // The label is set after Add and still appears in the Awake entry, as the scene is asleep while
  // it is built.
  for (const char* label : {"1", "2", "3"}) scene.CreateObject(label).Add<Order>().label = label;
}
TARNBURY_SCENE("Tests/Order", BuildOrderScene);

TEST_F(ComponentLifeCycle, ASceneWakesEverythingBeforeAnyStartAndReplacesTheLastOne) {
  std::vector<std::string> log;
  Order::log = &log;
  Object& old = engine.CreateObject("Old");
  AddRecorder(old, "old");
  Object& kept = engine.CreateObject("Kept");
  engine.DontDestroyOnLoad(kept);
  engine.LoadScene("Tests/Order");
  // The load takes effect in this step: the old object goes and the new ones wake, but their Start
  // waits for the next step.
  engine.Step(kFrame);
  EXPECT_THAT(journal.Take(), ::testing::Contains("old.OnDestroy"));
  EXPECT_EQ(engine.FindByPath("Kept"), &kept);
  EXPECT_THAT(log, ElementsAre("Awake 1", "Awake 2", "Awake 3"));
  engine.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("Awake 1", "Awake 2", "Awake 3", "Start 1", "Start 2", "Start 3"));
  EXPECT_EQ(engine.activeScene().name(), "Tests/Order");
}

TEST_F(ComponentLifeCycle, AHeldSceneWaitsAsleepUntilAllowed) {
  std::vector<std::string> log;
  Order::log = &log;
  // With the last argument true the load stops at 0.9 until allowActivation is set, and the next
  // step finishes it.
  auto load = engine.LoadScene("Tests/Order", false, true);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_FALSE(load->done);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_TRUE(log.empty());
  load->allowActivation = true;
  engine.Step(kFrame);
  EXPECT_TRUE(load->done);
  // Three entries are the three Awake calls; no Start has run yet.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(ComponentLifeCycle, PauseReachesActiveComponentsOnly) {
  AddRecorder(engine.CreateObject("On"), "on");
  Object& off = engine.CreateObject("Off");
  AddRecorder(off, "off");
  off.SetActive(false);
  // Clears the OnDisable that deactivating off has just written.
  journal.Take();
  engine.SendPause(true);
  engine.SendPause(false);
  EXPECT_THAT(journal.Take(), ElementsAre("on.Pause", "on.Resume"));
}

// An exception that leaves a callback is a fault: logged, counted, and the frame goes on.
struct Throws : Component {
  void Update() override { throw std::runtime_error("broken"); }
};

TEST_F(ComponentLifeCycle, AnExceptionInACallbackIsCountedAndTheFrameGoesOn) {
  LogCapture capture;
  engine.CreateObject("Bad").Add<Throws>();
  AddRecorder(engine.CreateObject("Good"), "good");
  engine.Step(kFrame);
  EXPECT_EQ(engine.faults(), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "Update of Throws on \"Bad\" failed: broken"), 1);
  EXPECT_THAT(journal.Take(), ::testing::Contains("good.Update"));
}

TEST_F(ComponentLifeCycle, TimeScaleSlowsGameTimeButNotRealTime) {
  engine.SetTimeScale(0.5);
  engine.Step(0.2);
  engine.Step(5);  // a stall counts as the longest step
  // The 5 is first cut to kMaxDelta and then halved, and 0.2 * 0.5 gives the 0.1.
  EXPECT_NEAR(engine.time().time, 0.1 + Engine::kMaxDelta / 2, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime, 0.2 + Engine::kMaxDelta, 1e-9);
}

}  // namespace
}  // namespace tarnbury

namespace tarnbury {
namespace {

// Leaves its parent as it wakes, as a manager that keeps itself across scenes does.
struct Leaver : Component {
  void Awake() override { object().SetParent(nullptr); }
};

TEST_F(ComponentLifeCycle, AChildThatLeavesAsItWakesDoesNotKeepItsSiblingsAsleep) {
  Object& parent = engine.CreateObject("P");
  parent.SetActive(false);
  // The leaver is the first child, so its departure moves the siblings up while the parent is
  // still waking its children.
  parent.AddChild("A").Add<Leaver>();
  Object& b = parent.AddChild("B");
  Object& c = parent.AddChild("C");
  parent.SetActive(true);
  EXPECT_TRUE(b.activeInHierarchy());
  EXPECT_TRUE(c.activeInHierarchy());
  EXPECT_EQ(engine.FindByPath("A")->parent(), nullptr);
}

}  // namespace
}  // namespace tarnbury
