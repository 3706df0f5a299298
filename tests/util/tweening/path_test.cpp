/*
 * Checks splines by themselves and then the tweens that move objects along them, shake them or
 * turn them. A spline picks its curve from its node count, or runs straight between nodes when
 * told to, and maps 0 to 1 onto its path. Tweens share a spline by pointer, so one that reverses
 * the nodes changes them for every other user. The tween tests step frames of a tenth of a second.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>

#include "tween_fixture.h"
#include "util/tweening/spline.h"
#include "util/tweening/tweener.h"

namespace tarnbury {
namespace {

std::vector<std::uint8_t> NodeBytes(const std::vector<float>& values) {
  // Four bytes per float and no header; three floats make a node.
  std::vector<std::uint8_t> bytes(values.size() * 4);
  std::memcpy(bytes.data(), values.data(), bytes.size());  // the machine is little-endian, like the files
  return bytes;
}

TEST(SplineTest, TheNodeCountPicksTheCurveAndEveryCurveKeepsItsEnds) {
  ZorSpline line({Vec3{0}, Vec3{10, 0, 0}});
  EXPECT_EQ(line.Type(), ZorSplineType::StraightLine);
  EXPECT_EQ(line.GetPointOnPath(0.5f), (Vec3{5, 0, 0}));
  // An open path stops at its ends, so 1.7 gives the last node.
  EXPECT_EQ(line.GetPointOnPath(1.7f), (Vec3{10, 0, 0}));

  ZorSpline bend({Vec3{0}, Vec3{1, 0, 0}, Vec3{1, 3, 0}}, true);
  // Built twice, because a second build must not add its lengths to the first.
  for (int build = 0; build < 2; ++build) {
    bend.BuildPath();
    EXPECT_EQ(bend.pathLength(), 4);
    // The stretches are 1 and 3 long, 4 together. A quarter of that is the corner, and a half is
    // 2: one unit up the second stretch.
    EXPECT_EQ(bend.GetPointOnPath(0.25f), (Vec3{1, 0, 0}));
    EXPECT_EQ(bend.GetPointOnPath(0.5f), (Vec3{1, 1, 0}));
  }

  // Four nodes make one cubic curve. It starts at the first and ends at the last; the two between
  // only bend it.
  ZorSpline cubic({Vec3{0}, Vec3{1, 2, 0}, Vec3{3, 2, 0}, Vec3{4, 0, 0}});
  cubic.BuildPath();
  EXPECT_EQ(cubic.Type(), ZorSplineType::CubicBezier);
  EXPECT_THAT(cubic.GetPointOnPath(0), Near3(Vec3{0}));
  EXPECT_THAT(cubic.GetPointOnPath(1), Near3(Vec3{4, 0, 0}));

  // With five nodes the outer two only shape the curve, which runs from the second node to the
  // last but one.
  ZorSpline curve({Vec3{-1, 0, 0}, Vec3{0}, Vec3{1, 1, 0}, Vec3{2, 0, 0}, Vec3{3, 0, 0}});
  curve.BuildPath();
  EXPECT_EQ(curve.Type(), ZorSplineType::CatmullRom);
  EXPECT_THAT(curve.GetPointOnPath(0), Near3(Vec3{0}));
  EXPECT_THAT(curve.GetPointOnPath(1), Near3(Vec3{2, 0, 0}));
  curve.ClosePath();
  curve.BuildPath();
  // On a closed path positions wrap round instead of stopping: -0.25 is 0.75 and 1.25 is 0.25.
  EXPECT_THAT(curve.GetPointOnPath(-0.25f), Near3(curve.GetPointOnPath(0.75f)));
  EXPECT_THAT(curve.GetPointOnPath(1.25f), Near3(curve.GetPointOnPath(0.25f)));

  ZorSpline loop({Vec3{0}, Vec3{1, 0, 0}, Vec3{0}}, true);
  // The last node already equals the first, so closing adds none.
  loop.ClosePath();
  EXPECT_EQ(loop.Nodes().size(), 3u);
  loop.ReverseNodes();
  loop.ReverseNodes();
  loop.UnreverseNodes();
  EXPECT_EQ(loop.Nodes()[1], (Vec3{1, 0, 0}));
}

TEST(SplineTest, NodeFilesAndDegeneratePathsFailPlainlyInsteadOfGivingNonsense) {
  EXPECT_EQ(ZorSpline::BytesToVector3List(NodeBytes({1, 2, 3, 4, 5, 6})),
            (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_TRUE(ZorSpline::BytesToVector3List({}).empty());
  // Sixteen bytes are one node of twelve and a rest of four, which is refused rather than dropped.
  const std::vector<std::uint8_t> partial = NodeBytes({1, 2, 3, 4});
  EXPECT_THROW(ZorSpline::BytesToVector3List(partial), std::invalid_argument);
  EXPECT_THROW(ZorSpline(std::vector<Vec3>{Vec3{1}}), std::invalid_argument);

  // Nodes on top of each other make stretches of no length: every point is still a number.
  for (bool straight : {true, false}) {
    ZorSpline still({Vec3{2}, Vec3{2}, Vec3{2}, Vec3{2}, Vec3{2}}, straight);
    still.BuildPath();
    for (float t : {0.f, 0.3f, 1.f}) EXPECT_EQ(still.GetPointOnPath(t), Vec3{2}) << straight << " " << t;
  }
  // The first stretch has no length and must be passed over without dividing by it; half of the
  // total 4 is x 2.
  ZorSpline stops({Vec3{0}, Vec3{0}, Vec3{4, 0, 0}}, true);
  stops.BuildPath();
  EXPECT_EQ(stops.GetPointOnPath(0.5f), (Vec3{2, 0, 0}));

  // A straight line closed into a there-and-back, asked before it was ever built: out at a quarter, home
  // at the end.
  ZorSpline shuttle({Vec3{0}, Vec3{4, 0, 0}}, true);
  // Closing adds the way home, 4 out and 4 back, so a quarter of 8 is x 2.
  shuttle.ClosePath();
  EXPECT_EQ(shuttle.GetPointOnPath(0.25f), (Vec3{2, 0, 0}));
  EXPECT_EQ(shuttle.GetPointOnPath(1), Vec3{0});
}

TEST_F(TweenTest, PathTweensMoveObjectsAlongTheirPathAndFromModeRunsItBackwards) {
  auto path = std::make_shared<ZorSpline>(std::vector<Vec3>{Vec3{0}, Vec3{10, 0, 0}});
  Object& other = engine.CreateObject("Other");
  other.transform().SetLocalPosition({1, 1, 1});
  ZorTweenConfig plain;
  ZorTweenManager::To(Of(box), 2, plain.LocalPositionPath(path));
  ZorTweenConfig relative;
  // The true makes the path relative: its points are added to the start, so halfway is (1, 1, 1) +
  // (5, 0, 0).
  ZorTweenManager::To(Of(other), 2, relative.LocalPositionPath(path, true));
  Frames(10);
  EXPECT_THAT(At(box), Near3(Vec3{5, 0, 0}));
  EXPECT_THAT(At(other), Near3(Vec3{6, 1, 1}));
  Frames(11);
  EXPECT_EQ(At(box), (Vec3{10, 0, 0}));

  auto bend = std::make_shared<ZorSpline>(std::vector<Vec3>{Vec3{0}, Vec3{1, 0, 0}, Vec3{1, 3, 0}}, true);
  ZorTweenConfig from;
  // From turns the shared nodes round and puts the box at the far end at once, before any frame
  // runs.
  auto back = ZorTweenManager::From(Of(box), 1, from.LocalPositionPath(bend));
  EXPECT_EQ(bend->Nodes().front(), (Vec3{1, 3, 0}));
  EXPECT_EQ(At(box), (Vec3{1, 3, 0}));
  Frames(11);
  EXPECT_EQ(At(box), (Vec3{0, 0, 0}));
  ZorTweenConfig again;
  // The nodes are still reversed from the tween before. A forward tween on the same spline has to
  // turn them back when it starts.
  ZorTweenManager::To(Of(box), 1, again.LocalPositionPath(bend));
  Frames(1);
  EXPECT_EQ(bend->Nodes().front(), Vec3{0});
}

TEST_F(TweenTest, PathsOnTwoMembersAreNoDuplicatesAndNeedAFittingTarget) {
  auto grow = std::make_shared<ZorSpline>(std::vector<Vec3>{Vec3{1}, Vec3{3}});
  auto move = std::make_shared<ZorSpline>(std::vector<Vec3>{Vec3{0}, Vec3{0, 4, 0}});
  ZorTweenConfig config;
  // Both properties are vector paths, but they drive different members, so neither replaces the
  // other.
  config.ScalePath(grow).TweenVector3Path("localPosition", move);
  auto tween = ZorTweenManager::To(Of(box), 1, config);
  EXPECT_EQ(tween->AllTweenProperties().size(), 2u);
  Frames(11);
  EXPECT_EQ(box.transform().localScale(), Vec3{3});
  EXPECT_EQ(At(box), (Vec3{0, 4, 0}));

  // A path tween moves a transform: an object target is refused when it is added, not on its first step.
  ZorTweenConfig wrong;
  auto refused = ZorTweenManager::To(TweenTarget::OfObject(box), 1, wrong.PositionPath(move).Shake(Vec3{1}));
  EXPECT_TRUE(refused->AllTweenProperties().empty());
  // One message for the path and one for the shake, since each property checks the target itself.
  EXPECT_EQ(log.Count(LogLevel::Info, "tween failed to validate target"), 2);
}

TEST_F(TweenTest, ShakesDieDownAndAlwaysLandOnTheirStartValues) {
  box.transform().SetLocalPosition({1, 2, 3});
  // Eleven ticks with every third applied would leave the last one unapplied.
  auto tween =
      ZorTweenExtensions::Shake(box, 1, Vec3{1, 0, 1}, ZorShakeType::Position | ZorShakeType::Scale, 3);
  std::vector<Vec3> seen;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    seen.push_back(At(box));
    // The shake has no strength along y, so y must not move at all.
    EXPECT_EQ(At(box).y, 2);
  }
  // Only every third tick is applied: the first two leave the box alone, the third moves it and
  // the fourth keeps that place.
  EXPECT_EQ(seen[0], (Vec3{1, 2, 3}));
  EXPECT_EQ(seen[1], (Vec3{1, 2, 3}));
  EXPECT_NE(seen[2], (Vec3{1, 2, 3}));
  EXPECT_EQ(seen[3], seen[2]);
  // Rotation is not among the chosen shake types.
  EXPECT_EQ(box.transform().eulerAngles(), Vec3{0});
  // The eleventh tick passes the end at 1 s. It is not a third tick, yet it must put the start
  // values back.
  Frames(1);
  EXPECT_EQ(tween->state(), ZorTweenBase::State::Destroyed);
  EXPECT_EQ(At(box), (Vec3{1, 2, 3}));
  EXPECT_EQ(box.transform().localScale(), Vec3{1});
}

TEST_F(TweenTest, APathFollowerTurnsTowardsWhereItGoes) {
  auto path = std::make_shared<ZorSpline>(std::vector<Vec3>{Vec3{0}, Vec3{0, 0, 10}});
  ZorTweenConfig config;
  ZorTweenManager::To(Of(box), 1, config.PositionPath(path, false, ZorLookAtType::NextPathNode));
  Frames(5);
  // A product above 0.99 means the box faces along the path to within about eight degrees.
  EXPECT_GT(glm::dot(box.transform().forward(), kForward), 0.99f);

  ZorSmoothedVector3 smoothed(Vec3{0});
  // Smoothing is measured on the engine's clock, so it starts from the engine's present time.
  smoothed.startTime = static_cast<float>(engine.time().time);
  smoothed.SetX(2);
  Frames(1);
  // One frame covers half of the way to 2; ten frames land exactly on it.
  EXPECT_THAT(smoothed.smoothValue(), Near3(Vec3{1, 0, 0}));
  Frames(9);
  EXPECT_EQ(smoothed.smoothValue(), (Vec3{2, 0, 0}));
}

TEST_F(TweenTest, AnInterfacePathMovesAnAnchoredPositionAndNeedsARectangle) {
  auto& rect = box.Add<RectTransform>();
  auto path = std::make_shared<ZorSpline>(std::vector<Vec3>{Vec3{0}, Vec3{10, 20, 0}});
  ZorTweenConfig config;
  config.AddTweenProperty(std::make_shared<ZorTweenAnchorPositionPath>(path));
  ZorTweenManager::To(TweenTarget::OfComponent(rect), 1, config);
  Frames(5);
  EXPECT_NEAR(rect.anchoredPosition().x, 5, 1e-4);
  Frames(6);
  // The anchored position is flat, so only x and y of the path's nodes reach it.
  EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 20}));

  ZorTweenConfig wrong;
  wrong.AddTweenProperty(std::make_shared<ZorTweenAnchorPositionPath>(path));
  // The box carries a RectTransform by now, but the target handed in decides, not what else its
  // object holds.
  EXPECT_TRUE(ZorTweenManager::To(Of(box), 1, wrong)->AllTweenProperties().empty());
}

}  // namespace
}  // namespace tarnbury
