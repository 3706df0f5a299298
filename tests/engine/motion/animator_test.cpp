/*
 * Runs a small state machine of idle, walk and wave clips on a real engine driven by a manual
 * clock. Parameters open transitions when the engine steps, clip time fires events, and transforms
 * are written only when a pose is asked for. Tests move time either with whole engine frames or by
 * advancing the animator directly, and compare state names, event counts and positions worked out
 * from the curves.
 */
#include "engine/motion/animator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

// A power of two, so frame times add up without rounding: eight frames are exactly one second and
// meet events and clip ends precisely.
constexpr double kFrame = 0.125;
using Cond = AnimatorController::Test;

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  return clip;
}

// A person: idle, walking (a looping clip with a footstep event) and waving (once, then back to idle).
class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    auto idle = Clip("Idle", 2, true);
    auto walk = Clip("Walk", 1, true);
    walk->events = {{0, "Step"}, {0.5f, "Step"}};
    // The arm turns 90 degrees over the clip's one second.
    walk->transforms.push_back({"Arm", AnimationClip::Channel::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 90}}}});
    // An empty path means the animator's own object, which rises by 2 in the same second.
    walk->transforms.push_back({"", AnimationClip::Channel::Position, {{0, {0, 0, 0}}, {1, {0, 2, 0}}}});
    auto wave = Clip("Wave", 0.5f, false);
    wave->events = {{0.25f, "Hello"}};
    wave->floats.push_back({"Smile", {{0, 0}, {0.5f, 1}}});
    controller->parameters = {{"State", AnimatorParameter::Int},
                              {"Moving", AnimatorParameter::Bool},
                              {"Wave", AnimatorParameter::Trigger}};
    controller->states = {{"Idle", idle}, {"Walk", walk}, {"Wave", wave}};
    // An empty source state lets the wave start from any state, but only if both its conditions
    // hold. The 0.5 on the way from walk to idle is the blend in seconds; the 1 on the way back
    // from the wave is an exit time, the end of its clip.
    controller->transitions = {
        {"Idle", "Walk", {{"Moving", Cond::If}}},
        {"Walk", "Idle", {{"Moving", Cond::IfNot}}, {}, 0.5f},
        {"", "Wave", {{"Wave", Cond::If}, {"State", Cond::Greater, 0}}},
        {"Wave", "Idle", {}, 1.f},
    };
    person.AddChild("Arm");
    animator.SetController(controller);
    animator.OnAnimationEvent("Step").Subscribe([this] { ++steps; });
    animator.OnAnimationEvent("Hello").Subscribe([this] { log += "hello "; });
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }

  // Declaration order matters: the engine takes the clock's address, and the person and animator
  // are references obtained from the engine.
  ManualClock clock;
  Engine engine{&clock};
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
  Object& person = engine.CreateObject("Person");
  Animator& animator = person.Add<Animator>();
  int steps = 0;
  std::string log;
};

TEST_F(AnimatorTest, ParametersDriveTransitions) {
  EXPECT_EQ(animator.currentStateName(), "Idle");
  Frames(1);
  animator.SetBool("Moving", true);
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Walk");
  animator.SetBool("Moving", false);
  Frames(1);
  // The new state's name counts from the start of the blend, which then needs four frames for its
  // 0.5 s.
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_TRUE(animator.inTransition());
  Frames(4);
  EXPECT_FALSE(animator.inTransition());
  // Unknown names have the id -1, and setting one has no effect.
  EXPECT_EQ(animator.ParameterId("Nothing"), -1);
  animator.SetBool("Nothing", true);  // ignored
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionConsumesIt) {
  const int wave = animator.ParameterId("Wave");
  animator.SetTrigger(wave);
  Frames(2);  // "State" is 0: the trigger alone does not open the transition, and stays set
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_TRUE(animator.GetBool(wave));
  animator.SetInteger("State", 2);
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Wave");
  EXPECT_FALSE(animator.GetBool(wave));
  // Consumed, it does not restart the wave; after its clip the exit time takes it back to idle.
  Frames(3);
  EXPECT_EQ(animator.currentStateName(), "Wave");
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_EQ(log, "hello ");
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheFrameLength) {
  // Without this the walk's own transition would lead straight back to idle.
  animator.SetBool("Moving", true);
  animator.Play("Walk");
  Frames(8);  // a pass of a clip with steps at 0 and 0.5, and the start of the next
  // One second covers the steps at 0 and 0.5 and the one that opens the next pass.
  EXPECT_EQ(steps, 3);
  animator.Advance(3);  // one long frame through three more passes
  // From 1 s to 4 s steps fall at 1.5, 2, 2.5, 3, 3.5 and 4: six more.
  EXPECT_EQ(steps, 9);
  animator.Play("Walk", 0.75f);  // joining part way skips what came before
  Frames(1);
  EXPECT_EQ(steps, 9);
  Frames(2);
  // 0.75 plus three frames is 1.125, past the start of the next pass, which adds one step.
  EXPECT_EQ(steps, 10);
}

TEST_F(AnimatorTest, HandlerMayChangeStateAndTheOldClipsEventsStop) {
  auto clip = Clip("Twice", 1, false);
  // Both events are due at the same moment, so the second would fire in the same frame if the
  // first handler's change of state did not cancel it.
  clip->events = {{0.25f, "First"}, {0.25f, "Second"}};
  controller->states.push_back({"Twice", clip});
  // Set again so that the animator takes in the added state.
  animator.SetController(controller);
  animator.OnAnimationEvent("First").Subscribe([&] {
    log += "first ";
    animator.Play("Idle");
  });
  animator.OnAnimationEvent("Second").Subscribe([&] { log += "second "; });
  animator.onStateEnter.Subscribe([&](int state) { log += std::to_string(state) + " "; });
  animator.Play("Twice");
  Frames(3);
  // State ids are positions in the list: the added state is 3 and idle is 0.
  EXPECT_EQ(log, "3 first 0 ");
}

TEST_F(AnimatorTest, ClipLengthsAreReadable) {
  EXPECT_FLOAT_EQ(animator.ClipLength("Walk"), 1);
  EXPECT_FLOAT_EQ(animator.ClipLength("Nope"), 0);
  // Shares the clip of state 1, the walk.
  controller->states.push_back({"WalkAgain", controller->states[1].clip});
  animator.SetController(controller);
  // Idle 2, walk 1 and wave 0.5 seconds.
  EXPECT_FLOAT_EQ(animator.totalClipLength(), 3.5f);  // a clip used by two states counts once
  auto keyed = Clip("Keyed", 0, false);
  keyed->floats.push_back({"x", {{0, 0}, {1.5f, 1}}});
  keyed->events = {{1.75f, "End"}};
  // With no length of its own a clip lasts until its last key or event, here the event at 1.75.
  EXPECT_FLOAT_EQ(keyed->Length(), 1.75f);
}

TEST_F(AnimatorTest, PoseIsWorkedOutOnlyWhenAskedFor) {
  Object& arm = *person.Find("Arm");
  animator.SetBool("Moving", true);
  animator.Play("Walk");
  Frames(2);
  EXPECT_EQ(person.transform().localPosition(), Vec3{});
  EXPECT_EQ(steps, 1);  // while events ran on time
  animator.ApplyPose();
  // Two frames are a quarter of the clip: 0.25 of 2 is 0.5, and 0.25 of 90 degrees is 22.5.
  EXPECT_FLOAT_EQ(person.transform().localPosition().y, 0.5f);
  EXPECT_LT(Angle(arm.transform().localRotation(), Euler(0, 0, 22.5f)), 0.01f);

  float smile = -1;
  animator.BindFloat("Smile", [&](float v) { smile = v; });
  // Now each step applies the pose by itself, so the bound function is called without ApplyPose.
  animator.alwaysAnimate = true;
  animator.Play("Wave");
  Frames(1);
  // 0.125 s into a rise that takes 0.5 s.
  EXPECT_FLOAT_EQ(smile, 0.25f);
}

// A drawn frame poses every switched-on animator at once; a switched-off one keeps its pose.
TEST_F(AnimatorTest, TheEnginesAnimatorsArePosedTogetherForADrawnFrame) {
  Object& other = engine.CreateObject("Other");
  other.AddChild("Arm");
  auto& resting = other.Add<Animator>();
  resting.SetController(controller);
  animator.Play("Walk");
  resting.Play("Walk");
  Frames(2);
  // Its clip has run for the same two frames, so an unchanged position shows that posing skipped
  // it.
  other.SetActive(false);
  engine.Service<Animators>().PoseAll();
  EXPECT_FLOAT_EQ(person.transform().localPosition().y, 0.5f);
  EXPECT_EQ(other.transform().localPosition(), Vec3{});
}

TEST_F(AnimatorTest, CrossFadeBlendsThePose) {
  animator.Play("Walk", 0.5f);
  animator.ApplyPose();
  EXPECT_FLOAT_EQ(person.transform().localPosition().y, 1);
  // The old clip keeps running during the fade: from 0.5 s it reaches 0.75, where its curve stands
  // at 1.5.
  animator.CrossFade("Wave", 0.5f);
  animator.Advance(0.25f);
  animator.ApplyPose();
  // The walk, now at 1.5 on its curve, half blended into a clip that leaves the position alone.
  EXPECT_FLOAT_EQ(person.transform().localPosition().y, 1.5f);
  EXPECT_TRUE(animator.inTransition());
  int finished = -1;
  animator.onStateFinished.Subscribe([&](int state) { finished = state; });
  // Ends the wave's clip and the fade together, both 0.5 s long.
  animator.Advance(0.25f);
  EXPECT_EQ(finished, animator.StateId("Wave"));
  EXPECT_FALSE(animator.inTransition());
}

TEST_F(AnimatorTest, CopiesStartAfreshWithTheirOwnBindingsAndNoListeners) {
  animator.SetBool("Moving", true);
  Frames(2);
  ASSERT_EQ(animator.currentStateName(), "Walk");
  Object& copy = engine.Instantiate(person);
  Animator& copied = *copy.Get<Animator>();
  // Playback starts over, but parameter values come along. The copied "Moving" also keeps the walk
  // below from falling back to idle.
  EXPECT_EQ(copied.currentStateName(), "Idle");
  EXPECT_TRUE(copied.GetBool("Moving"));
  copied.Play("Walk", 0.125f);
  // From 0.125 to 0.625 s, which is 56.25 of 90 degrees. It passes the step at 0.5, so a copied
  // listener would raise the count checked at the end.
  copied.Advance(0.5f);
  copied.ApplyPose();
  EXPECT_LT(Angle(copy.Find("Arm")->transform().localRotation(), Euler(0, 0, 56.25f)), 0.01f);
  // The original's arm has not moved, so the copy is bound to its own.
  EXPECT_EQ(person.Find("Arm")->transform().localRotation(), kNoRotation);
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace tarnbury
