/*
 * Checks the tween engine by the values, events, states and log lines it leaves after a counted
 * number of 0.1 s frames. A test fills a ZorTweenConfig, hands it to ZorTweenManager or to the
 * fixture's MoveX, steps the scene and reads the target back. Tests that need a tween's final
 * state hold its shared pointer, because the manager drops a tween that has ended. Ten frames make
 * up a one-second tween, so many runs use eleven to be past the end whatever the rounding of the
 * sums.
 */
#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "tween_fixture.h"
#include "util/tweening/tweenable.h"
#include "util/tweening/tweener.h"

namespace tarnbury {
namespace {

// A plain value with reflected members, as a designer's component would register them.
struct Gauge {
  int count = 0;
  float level = 0;
  Vec2 offset{1, 2};
  Vec3 tilt{1, 2, 3};
  Color tint{1, 1, 1, 1};
};

// Registration runs as a static initialiser, since the tweens find these members by name. The
// returned true gives the constant a value that a test can assert before it relies on the names.
const bool kGaugeRegistered = [] {
  Reflect<Gauge>("Gauge")
      .Member("count", &Gauge::count)
      .Member("level", &Gauge::level)
      .Member("offset", &Gauge::offset)
      .Member("tilt", &Gauge::tilt)
      .Member("tint", &Gauge::tint);
  return true;
}();

TEST(TweenableTest, IntegersRoundHalvesToEvenAndFractionsExtrapolate) {
  struct Case {
    int start, diff;
    float time;
    int expected;
  };
  const IntTweenable ints;
  // The products are 2.5, 3.5, 1.5 and -2.5, which go to 2, 4, 2 and -2; rounding halves away from
  // zero would give 3 for the first.
  for (const Case& c : {Case{0, 5, 0.5f, 2}, Case{0, 7, 0.5f, 4}, Case{0, 3, 0.5f, 2}, Case{0, -5, 0.5f, -2},
                        Case{10, -10, 1, 0}}) {
    EXPECT_EQ(ints.Lerp(c.start, c.diff, c.time), c.expected) << c.start << "+" << c.diff << "*" << c.time;
  }
  // Lerp takes a start and a difference, not an end, and does not hold the time to 1: 1 + 2 * 1.5
  // = 4.
  EXPECT_EQ(FloatTweenable().Lerp(1, 2, 1.5f), 4);
  // Diff is end minus start for each component, alpha included: 0.5 - 1 = -0.5.
  const Color diff = ColorTweenable().Diff({1, 1, 1, 1}, {0, 0, 0, 0.5f});
  EXPECT_EQ(diff, (Color{-1, -1, -1, -0.5f}));
}

TEST_F(TweenTest, ComponentAccessorsWriteOneComponentAndWrongTypesAreRefused) {
  ASSERT_TRUE(kGaugeRegistered);
  Gauge gauge;
  const TweenTarget target = TweenTarget::OfValue(gauge);
  Vector3YProperty y("tilt", target.type());
  // The setter is given a whole vector but writes y alone, so the 7 and the 9 are dropped and tilt
  // keeps its own x and z.
  y.Set(target, {7, 8, 9});
  EXPECT_EQ(gauge.tilt, (Vec3{1, 8, 3}));
  ColorAProperty alpha("tint", target.type());
  alpha.Set(target, {0, 0, 0, 0});
  EXPECT_EQ(gauge.tint, (Color{1, 1, 1, 0}));

  // "level" is a float: a 3-vector tween on it is left out rather than misreading it on every step, and a
  // missing member likewise; the fitting property still runs.
  ZorTweenConfig config;
  config.TweenVector3("level", Vec3{1}).TweenFloat("nothing", 1).TweenVector2X("offset", 5);
  auto tween = ZorTweenManager::To(target, 1, config);
  EXPECT_EQ(tween->AllTweenProperties().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Info, "tween failed to validate target: ZorTweenProperty.level"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "tween failed to validate target: ZorTweenProperty.nothing"), 1);
  Frames(5);
  // x goes from 1 to 5, so half the time gives 1 + 4 * 0.5 = 3, while y keeps its 2.
  EXPECT_FLOAT_EQ(gauge.offset.x, 3);
  EXPECT_EQ(gauge.offset.y, 2);
  Frames(6);
  EXPECT_EQ(gauge.offset, (Vec2{5, 2}));
}

TEST_F(TweenTest, ASingleTweenMovesItsObjectFiresItsEventsAndStaysReadableWhenDropped) {
  std::vector<std::string> events;
  const auto note = [&](const char* name) {
    // The name is captured by value because the parameter is gone when the outer lambda returns.
    // The events vector outlives the tween's run, so a reference to it will do.
    return [&events, name](ZorTweenBase&) { events.push_back(name); };
  };
  ZorTweenConfig config;
  config.OnInit(note("init"))
      .OnStart(note("start"))
      .OnLoopBegin(note("begin"))
      .OnLoopEnd(note("end"))
      .OnComplete(note("complete"));
  auto tween = MoveX(box, 10, 1, config);
  Frames(5);
  EXPECT_THAT(At(box), Near3(Vec3{5, 0, 0}));
  Frames(6);
  EXPECT_EQ(At(box), (Vec3{10, 0, 0}));
  EXPECT_THAT(events, ::testing::ElementsAre("init", "start", "begin", "end", "complete"));
  // The test's own pointer keeps the tween readable after the manager has let it go. With its list
  // empty the manager also switches itself off.
  EXPECT_EQ(tween->state(), ZorTweenBase::State::Destroyed);
  EXPECT_TRUE(ZorTweenManager::tweens().empty());
  EXPECT_FALSE(ZorTweenManager::Instance()->enabled());

  // The next tween wakes the manager again; a relative tween adds its change to where it starts.
  ZorTweenConfig relative;
  // The last argument makes the change relative: the box stands at {10, 0, 0}, so it ends at {10,
  // 1, 0} and not at {0, 1, 0}.
  ZorTweenManager::To(Of(box), 1, relative.LocalPosition({0, 1, 0}, true));
  EXPECT_TRUE(ZorTweenManager::Instance()->enabled());
  Frames(11);
  EXPECT_EQ(At(box), (Vec3{10, 1, 0}));
}

// Each tween runs on its own object to the end; the value it ends on is where its last loop ends.
TEST_F(TweenTest, ATweenCompletesAtItsTotalTimeOnTheValueItsLastLoopEndsOn) {
  struct Case {
    int loops;
    ZorLoopType type;
    float duration;
    bool backward;
    float expected;
  };
  // An odd number of ping-pong loops ends at the far value, 10, and an even number back at 0. With
  // no loops at all the object stays at 0, yet its tween still ends. A backward tween ends where a
  // forward one starts.
  const Case cases[] = {
      {3, ZorLoopType::RestartFromBeginning, 0.9f, false, 10},  // 3 x 0.9 sums a hair short of 2.7
      {2, ZorLoopType::PingPong, 1, false, 0},
      {3, ZorLoopType::PingPong, 0.9f, false, 10},
      {0, ZorLoopType::RestartFromBeginning, 1, false, 0},
      {1, ZorLoopType::RestartFromBeginning, 1, true, 0},
      {2, ZorLoopType::PingPong, 0.7f, true, 0},
  };
  std::vector<std::shared_ptr<ZorTween>> tweens;
  std::vector<Object*> objects;
  for (const Case& c : cases) {
    Object& object = engine.CreateObject("Mover");
    objects.push_back(&object);
    ZorTweenConfig config;
    tweens.push_back(MoveX(object, 10, c.duration, config.SetLoops(c.loops, c.type)));
    if (c.backward) {
      tweens.back()->PlayBackward();
      // Going to the total duration first gives the backward run its whole length to play. GoTo
      // writes the value at once, so it can be checked before a frame has run: two ping-pong loops
      // stand at 0 there, a single loop at 10.
      tweens.back()->GoTo(tweens.back()->totalDuration());
      EXPECT_EQ(At(object).x, c.loops % 2 == 0 && c.type == ZorLoopType::PingPong ? 0 : 10);
    }
  }
  // Four seconds outlast the longest case, 3 x 0.9 = 2.7 s.
  Frames(40);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(tweens[i]->state(), ZorTweenBase::State::Destroyed) << "case " << i;
    EXPECT_EQ(At(*objects[i]).x, cases[i].expected) << "case " << i;
  }
}

// A tween without length lands where its last loop ends on its first step, whatever its ease.
TEST_F(TweenTest, ATweenOfZeroDurationLandsOnItsEndValueInsteadOfNaN) {
  struct Case {
    ZorEaseType ease;
    int loops;
    ZorLoopType type;
    bool backward;
    float expected;
  };
  // The objects start at 4, so a value of 0 cannot pass for a return to the start. The elastic and
  // back curves are here because their formulas must not turn a length of zero into NaN.
  const Case cases[] = {
      {ZorEaseType::Linear, 1, ZorLoopType::RestartFromBeginning, false, 10},
      {ZorEaseType::ElasticOut, 1, ZorLoopType::RestartFromBeginning, false, 10},
      {ZorEaseType::BackOut, 3, ZorLoopType::PingPong, false, 10},
      {ZorEaseType::Linear, 2, ZorLoopType::PingPong, false, 4},
      {ZorEaseType::Linear, 1, ZorLoopType::RestartFromBeginning, true, 4},
  };
  std::vector<Object*> objects;
  for (const Case& c : cases) {
    Object& object = engine.CreateObject("Mover");
    object.transform().SetLocalPosition({4, 0, 0});
    objects.push_back(&object);
    ZorTweenConfig config;
    config.SetEaseType(c.ease).SetLoops(c.loops, c.type);
    auto tween = MoveX(object, 10, 0, config);
    if (c.backward) tween->PlayBackward();
  }
  Frames(2);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(At(*objects[i]).x, cases[i].expected) << "case " << i;
}

TEST_F(TweenTest, ALoopCrossingHoldsTheEndForOneStepThenTheStart) {
  ZorTweenConfig config;
  auto tween = MoveX(box, 10, 1, config.SetLoops(2));
  Frames(10);
  EXPECT_EQ(At(box).x, 10);
  // At 1.1 s the elapsed time alone would give 1, but the step that crosses into the second loop
  // shows its start, 0. At 1.2 s the time counts again: 0.2 * 10 = 2.
  Frames(1);
  EXPECT_EQ(At(box).x, 0);
  Frames(1);
  EXPECT_NEAR(At(box).x, 2, 1e-4);
  Frames(9);
  EXPECT_EQ(At(box).x, 10);
  EXPECT_EQ(tween->state(), ZorTweenBase::State::Destroyed);
}

TEST_F(TweenTest, DelaysRunInUnscaledSecondsAndFromTweensShowTheirValuesAtOnce) {
  ZorTweenConfig delayed;
  // A delay that followed the time scale of 2 would be over after 0.25 s. Instead the box still
  // stands at 0 after five frames, and the sixth moves it by 0.1 * 2 * 10 = 2.
  MoveX(box, 10, 1, delayed.SetDelay(0.5f).SetTimeScale(2));
  Frames(5);
  EXPECT_EQ(At(box).x, 0);
  Frames(1);
  EXPECT_NEAR(At(box).x, 2, 1e-4);

  Object& other = engine.CreateObject("Other");
  other.transform().SetLocalPosition({5, 0, 0});
  ZorTweenConfig from;
  // The given value is where the tween begins, and the object's own position, 5, is where it ends.
  // The begin value is written during the call, before any frame.
  ZorTweenManager::From(Of(other), 1, from.LocalPosition({0, 0, 0}));
  EXPECT_EQ(At(other), (Vec3{0, 0, 0}));
  Frames(11);
  EXPECT_EQ(At(other), (Vec3{5, 0, 0}));
}

TEST_F(TweenTest, ReverseAndPlayRunACompletedTweenBackToItsStart) {
  ZorTweenConfig config;
  auto tween = MoveX(box, 10, 1, config);
  // Without this the manager would drop the tween at its end, leaving it Destroyed instead of
  // Completed, and there would be nothing to play again.
  tween->autoRemoveOnComplete = false;
  Frames(11);
  ASSERT_EQ(tween->state(), ZorTweenBase::State::Completed);
  int starts = 0;
  // Added after the first run, so the counter sees the second start alone.
  tween->OnStart([&](ZorTweenBase&) { ++starts; });
  tween->Reverse();
  tween->Play();
  Frames(5);
  EXPECT_NEAR(At(box).x, 5, 1e-4);
  EXPECT_EQ(starts, 1);
  Frames(6);
  EXPECT_EQ(At(box).x, 0);
  EXPECT_EQ(tween->state(), ZorTweenBase::State::Completed);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenBeforeAnythingReadsIt) {
  Object& doomed = engine.CreateObject("Doomed");
  ZorTweenConfig config;
  int inits = 0;
  auto tween = MoveX(doomed, 10, 1, config.OnInit([&](ZorTweenBase&) { ++inits; }));
  // The target was there when the tween was made, so it is the check at the next step that fails.
  // That check comes before the init event, which is why inits stays 0.
  DestroyImmediate(doomed);
  Frames(1);
  EXPECT_EQ(inits, 0);
  EXPECT_EQ(tween->state(), ZorTweenBase::State::Destroyed);
  EXPECT_EQ(log.Count(LogLevel::Warning, "target validation failed"), 1);
  EXPECT_EQ(engine.faults(), 0);
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensDuringAPass) {
  Object& a = engine.CreateObject("A");
  Object& b = engine.CreateObject("B");
  Object& c = engine.CreateObject("C");
  ZorTweenConfig moveB;
  auto tweenB = MoveX(b, 10, 1, moveB);
  ZorTweenConfig moveC;
  auto tweenC = MoveX(c, 10, 1, moveC);
  ZorTweenConfig killer;
  // Visited first (the pass walks from the end), it takes out both tweens before they are reached.
  MoveX(a, 10, 0.1f, killer.OnComplete([&](ZorTweenBase&) {
    ZorTweenManager::RemoveTween(*tweenB);
    ZorTweenManager::KillTweensByTarget(Of(c));
    // The line above has already killed this tween through its target, so this covers removing a
    // tween that is gone.
    ZorTweenManager::RemoveTween(*tweenC);
  }));
  Frames(3);
  // A single step of either tween would have moved its object off 0.
  EXPECT_EQ(At(b).x, 0);
  EXPECT_EQ(At(c).x, 0);
  EXPECT_TRUE(ZorTweenManager::tweens().empty());
  EXPECT_EQ(engine.faults(), 0);
}

TEST_F(TweenTest, DuplicateRulesAndLookups) {
  ZorTweenConfig first;
  auto running = ZorTweenManager::To(Of(box), 1, first.SetId(7).LocalPosition({10, 0, 0}).Scale(2));
  EXPECT_FALSE(ZorTweenManager::GetTweensById(8));
  EXPECT_EQ(ZorTweenManager::GetTweensById(7)->size(), 1u);
  // Adding a tween that the manager already holds leaves one entry.
  ZorTweenManager::AddTween(running);
  EXPECT_EQ(ZorTweenManager::tweens().size(), 1u);

  // The rule applies to tweens made after it is set. The new position tween takes that property
  // away from the running one, which goes on with its scale alone.
  ZorTweenManager::duplicatePropertyRule = ZorDuplicatePropertyRuleType::RemoveRunningProperty;
  ZorTweenConfig second;
  MoveX(box, -10, 1, second);
  EXPECT_EQ(running->AllTweenProperties().size(), 1u);

  ZorTweenManager::duplicatePropertyRule = ZorDuplicatePropertyRuleType::DontAddCurrentProperty;
  ZorTweenConfig third;
  // Scale is already being tweened, so the new tween loses its one property and is not added; the
  // list keeps its two tweens and the scale ends at 2, not 5.
  auto refused = ZorTweenManager::To(Of(box), 1, third.Scale(5));
  EXPECT_EQ(ZorTweenManager::tweens().size(), 2u);
  Frames(11);
  EXPECT_EQ(At(box).x, -10);
  EXPECT_EQ(box.transform().localScale(), Vec3{2});

  // The single-component builders share one class, so x and y of one member are one property.
  ZorTweenConfig parts;
  parts.TweenVector3X("localPosition", 1).TweenVector3Y("localPosition", 1);
  ZorTweenManager::duplicatePropertyRule = ZorDuplicatePropertyRuleType::None;
  EXPECT_EQ(ZorTweenManager::To(Of(box), 1, parts)->AllTweenProperties().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Info, "not adding tween property because one already exists"), 1);
}

TEST_F(TweenTest, OneConfigServesTwoTargetsWithCopiesOfItsProperties) {
  Object& other = engine.CreateObject("Other");
  other.transform().SetLocalPosition({4, 0, 0});
  ZorTweenConfig config;
  config.LocalPosition({0, 2, 0}, true);
  auto first = ZorTweenManager::To(Of(box), 1, config);
  auto second = ZorTweenManager::To(Of(other), 1, config);
  // Every tween needs property objects of its own, because a relative change is worked out from
  // its own target's start: 0 + 2 for the y of both, with x kept at 0 and at 4.
  EXPECT_NE(first->AllTweenProperties()[0], second->AllTweenProperties()[0]);
  Frames(11);
  EXPECT_EQ(At(box), (Vec3{0, 2, 0}));
  EXPECT_EQ(At(other), (Vec3{4, 2, 0}));
}

TEST_F(TweenTest, MaterialColoursNeedARendererAndChangeOnlyThatRenderer) {
  auto shared = Material::Unlit(kWhite);
  Object& lamp = engine.CreateObject("Lamp");
  auto& renderer = lamp.Add<MeshRenderer>(nullptr, shared);
  // The box has no renderer, so its colour property fails validation with a log line.
  ZorTweenExtensions::ColorTo(TweenTarget::OfObject(box), 1, Color{1, 0, 0, 1});
  EXPECT_EQ(log.Count(LogLevel::Info, "tween failed to validate target: ZorTweenMaterialColor.color"), 1);
  ZorTweenExtensions::ColorTo(TweenTarget::OfObject(lamp), 1, Color{1, 0, 0, 1});
  Frames(11);
  // The colour is written to the renderer's overrides, so the shared material stays white for
  // anything else that uses it.
  EXPECT_EQ(renderer.overrides.Get<Color>(property::kColor), (Color{1, 0, 0, 1}));
  EXPECT_EQ(shared->properties.Get<Color>(property::kColor), kWhite);
}

TEST_F(TweenTest, TimeScaleIndependentTweensMoveWhileTheGameIsFrozen) {
  // At a time scale of 0 the default update type gets no time to move by, while the independent
  // tween runs its full second.
  engine.SetTimeScale(0);
  ZorTweenConfig frozen;
  MoveX(box, 10, 1, frozen);
  ZorTweenConfig free;
  Object& other = engine.CreateObject("Other");
  MoveX(other, 10, 1, free.SetUpdateType(ZorUpdateType::TimeScaleIndependentUpdate));
  Frames(12);
  EXPECT_EQ(At(box).x, 0);
  EXPECT_EQ(At(other).x, 10);
}

}  // namespace
}  // namespace tarnbury
