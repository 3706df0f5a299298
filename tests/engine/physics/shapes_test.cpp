/*
 * Tables of shapes go through RayTest and Overlaps, and a few single shapes through BoundsOf, and
 * each answer is compared with one worked out by hand. The ray table carries an optional distance,
 * so that one loop serves both hits and misses. Overlaps are asked in both orders. Turned shapes
 * bring in square roots, so their distances, normals and sizes are compared within kTolerance.
 */
#include "engine/physics/shapes.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

// Ray length for the table; the box at z = 2000 lies beyond it and must be missed.
constexpr float kFar = 1000;
constexpr float kTolerance = 1e-4f;

struct RayCase {
  const char* name;
  Shape shape;
  Ray ray;
  // Empty when the ray must miss; the normal is then not looked at.
  std::optional<float> distance;
  Vec3 normal;
};

TEST(Shapes, RayMeetsTheNearSurface) {
  // The turned box has half sizes of 1, so its edge stands sqrt(2) in front of its centre. The ray
  // passes 0.2 beside that edge, where the 45 degree face is 0.2 further back: 5 - 1.414 + 0.2 =
  // 3.786.
  const float diagonal = std::sqrt(2.f);
  // A ray at height 1.3 passes 0.3 above the upper end of the segment and meets the round cap
  // sqrt(0.25 - 0.09) = 0.4 before z = 5, at 4.6. One at 1.6 clears the top, which is at 1.5.
  const Capsule upright{{0, -1, 5}, {0, 1, 5}, 0.5f};
  // A ray that starts inside a sphere, box or capsule is expected to hit nothing.
  const RayCase cases[] = {
      {"sphere ahead", Sphere{{0, 0, 5}, 1}, {{0, 0, 0}, kForward}, 4, {0, 0, -1}},
      {"sphere aside", Sphere{{3, 0, 5}, 1}, {{0, 0, 0}, kForward}, {}, {}},
      {"sphere behind", Sphere{{0, 0, -5}, 1}, {{0, 0, 0}, kForward}, {}, {}},
      {"inside sphere", Sphere{{0, 0, 0}, 1}, {{0, 0, 0}, kForward}, {}, {}},
      {"box turned 45",
       OrientedBox{{0, 0, 5}, {1, 1, 1}, Euler(0, 45, 0)},
       {{0.2f, 0, 0}, kForward},
       5.2f - diagonal,
       Normalized(Vec3{1, 0, -1})},
      {"box aside", OrientedBox{{1.45f, 0, 5}, {1, 1, 1}, kNoRotation}, {{3, 0, 0}, kForward}, {}, {}},
      {"box from above", OrientedBox{{0, 0, 0}, {2, 0.5f, 2}, kNoRotation}, {{1, 10, 1}, -kUp}, 9.5f, kUp},
      {"inside box", OrientedBox{{0, 0, 0}, {2, 2, 2}, kNoRotation}, {{0, 0, 0}, kForward}, {}, {}},
      {"box past reach", OrientedBox{{0, 0, 2000}, {1, 1, 1}, kNoRotation}, {{0, 0, 0}, kForward}, {}, {}},
      {"capsule side", upright, {{0, 0.5f, 0}, kForward}, 4.5f, {0, 0, -1}},
      {"capsule cap", upright, {{0, 10, 5}, -kUp}, 8.5f, kUp},
      {"capsule above its side",
       upright,
       {{0, 1.3f, 0}, kForward},
       5 - std::sqrt(0.25f - 0.09f),
       Normalized(Vec3{0, 0.3f, -std::sqrt(0.25f - 0.09f)})},
      {"capsule misses", upright, {{0, 1.6f, 0}, kForward}, {}, {}},
      {"inside capsule", upright, {{0, 0.9f, 5}, kForward}, {}, {}},
  };
  for (const RayCase& c : cases) {
    const auto hit = RayTest(c.ray, c.shape, kFar);
    // Ends the test on a mismatch, since the lines below dereference both optionals.
    ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, *c.distance, kTolerance) << c.name;
    EXPECT_LT(glm::distance(hit->normal, c.normal), kTolerance) << c.name;
  }
}

TEST(Shapes, RayStopsAtItsLength) {
  const Sphere sphere{{0, 0, 5}, 1};
  // The near surface is at 5 - 1 = 4, and a ray of exactly that length still reaches it.
  EXPECT_TRUE(RayTest({{}, kForward}, sphere, 4));
  EXPECT_FALSE(RayTest({{}, kForward}, sphere, 3.99f));
}

struct OverlapCase {
  const char* name;
  Shape a, b;
  bool overlap;
};

TEST(Shapes, OverlapsOfEveryPair) {
  const OrientedBox unit{{0, 0, 0}, {1, 1, 1}, kNoRotation};
  // Its corners reach 1.414 along x, so a sphere of radius 1 at 2.3 and an unturned box at 2.35
  // both meet it (limit 2.414).
  const OrientedBox diamond{{0, 0, 0}, {1, 1, 1}, Euler(0, 45, 0)};
  // Two boxes standing on crossed edges: only the axis across both edges (y) can part them.
  const OrientedBox ridge{{0, 0, 0}, {1, 1, 1}, Euler(45, 0, 0)};
  // The ridge rises 1.414 and the crossed edge hangs 1.414 below its centre, so they meet at a
  // height of 2.83, between the two heights tried.
  const auto crossedAbove = [](float height) {
    return OrientedBox{{0, height, 0}, {1, 1, 1}, Euler(0, 0, 45)};
  };
  const OverlapCase cases[] = {
      {"spheres touching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
      {"spheres apart", Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}, false},
      {"sphere at box face", Sphere{{1.9f, 0, 0}, 1}, unit, true},
      {"sphere off box corner", Sphere{{1.8f, 1.8f, 0}, 1}, unit, false},
      {"sphere at turned box corner", Sphere{{2.3f, 0, 0}, 1}, diamond, true},
      {"boxes apart", unit, OrientedBox{{2.1f, 0, 0}, {1, 1, 1}, kNoRotation}, false},
      {"turned boxes corner to face", diamond, OrientedBox{{2.35f, 0, 0}, {1, 1, 1}, kNoRotation}, true},
      {"crossed edges apart", ridge, crossedAbove(2.9f), false},
      {"crossed edges touching", ridge, crossedAbove(2.8f), true},
      {"capsule through box", Capsule{{-5, 0, 0}, {5, 0, 0}, 0.1f}, unit, true},
      {"capsule over box", Capsule{{-5, 1.4f, 0}, {5, 1.4f, 0}, 0.5f}, unit, true},
      {"capsule past box corner", Capsule{{2, 2, -5}, {2, 2, 5}, 1.3f}, unit, false},
      {"capsule and sphere", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, Sphere{{0, 2, 0}, 0.6f}, true},
      {"crossed capsules", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.2f}, Capsule{{0, 0.3f, -1}, {0, 0.3f, 1}, 0.2f},
       true},
      {"parallel capsules apart", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
       Capsule{{1.1f, 0, 0}, {1.1f, 2, 0}, 0.5f}, false},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on which shape comes first.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.name << " swapped";
  }
}

TEST(Shapes, BoundsHoldTurnedShapes) {
  // The quarter turn swaps x and z: half sizes (1, 1, 2) become (2, 1, 1), and size is the full
  // extent, (4, 2, 2).
  const Bounds box = BoundsOf(OrientedBox{{1, 0, 0}, {1, 1, 2}, Euler(0, 90, 0)});
  EXPECT_LT(glm::distance(box.size, Vec3{4, 2, 2}), kTolerance);
  const Bounds capsule = BoundsOf(Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f});
  EXPECT_EQ(capsule, Bounds::FromCorners({-0.5f, -0.5f, -0.5f}, {0.5f, 2.5f, 0.5f}));
}

}  // namespace
}  // namespace tarnbury
