/*
 * Checks Path as plain geometry, with no engine: a distance along the path goes in, and a position
 * and direction come out. Small shapes with whole-number sides keep the expected lengths easy to
 * work out. Open paths clamp distances beyond their ends, while closed ones wrap them.
 */
#include "engine/motion/path.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Path, StraightPathMeasuresDistanceAlongUnevenSegments) {
  const Path path({{0, 0, 0}, {1, 0, 0}, {1, 0, 9}});
  EXPECT_FLOAT_EQ(path.length(), 10);
  EXPECT_FLOAT_EQ(path.WaypointDistance(1), 1);
  EXPECT_FLOAT_EQ(path.WaypointDistance(2), 10);
  ExpectNear(path.At(0.5f).position, {0.5f, 0, 0});
  // One unit uses up the first segment, which leaves 4 of the second's 9.
  ExpectNear(path.At(5).position, {1, 0, 4});
  ExpectNear(path.At(5).direction, {0, 0, 1});
  // An open path holds at its ends.
  ExpectNear(path.At(-3).position, {0, 0, 0});
  ExpectNear(path.At(12).position, {1, 0, 9});
}

TEST(Path, HintGivesTheSameAnswerWhicheverWayTheWalkGoes) {
  const Path path({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {0, 0, 5}}, PathShape::Smooth);
  // The same variable is passed to each call, so a lookup starts from what the last one left. The
  // distances jump forwards and back, and the match is exact because a hint may change the search
  // but not the answer.
  int hint = 0;
  for (float d : {0.f, 0.3f, 0.7f, 4.f, 4.1f, 9.f, 1.f, 2.5f, 0.f}) {
    EXPECT_EQ(path.At(d, hint).position, path.At(d).position) << d;
  }
}

TEST(Path, ClosedPathWrapsBackToItsFirstWaypoint) {
  const Path path({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, PathShape::Straight, true);
  EXPECT_FLOAT_EQ(path.length(), 12);
  // Index 3 is one past the last waypoint and stands for the return to the first, so it gives the
  // whole length: 4 + 3 + 5 = 12.
  EXPECT_FLOAT_EQ(path.WaypointDistance(3), 12);
  // 10 - 7 = 3 units into the closing side of 5, so three fifths of the way from (4, 0, 3) back to
  // the origin.
  ExpectNear(path.At(10).position, {1.6f, 0, 1.2f});
  ExpectNear(path.At(14).position, path.At(2).position);
  ExpectNear(path.At(-2).position, path.At(10).position);
}

TEST(Path, SmoothPathPassesThroughEveryWaypoint) {
  const std::vector<Vec3> points{{0, 0, 0}, {3, 0, 1}, {5, 1, 4}, {2, 0, 6}};
  for (bool closed : {false, true}) {
    const Path path(points, PathShape::Smooth, closed);
    for (int i = 0; i < path.waypointCount(); ++i) {
      ExpectNear(path.At(path.WaypointDistance(i)).position, points[i]);
    }
    // A curve through the corners is longer than the straight cut between them.
    EXPECT_GT(path.length(), Path(points, PathShape::Straight, closed).length());
    EXPECT_NEAR(glm::length(path.At(path.length() / 3).direction), 1, 1e-4);
  }
}

TEST(Path, TinyPathsAreSafe) {
  EXPECT_EQ(Path().At(3).position, Vec3{});
  const Path one({{1, 2, 3}}, PathShape::Smooth, true);
  // A single point has nowhere to close to, so the request for a closed path is dropped.
  EXPECT_FALSE(one.closed());
  EXPECT_EQ(one.At(3).position, (Vec3{1, 2, 3}));
  EXPECT_EQ(one.length(), 0);
}

}  // namespace
}  // namespace tarnbury
