/*
 * Builds one navigation mesh for the whole suite and asks it for paths, nearest points, random
 * points and moves along the surface. The fixture's tests only read that mesh, so their order does
 * not matter; the two plain tests at the end build sources of their own to see what a build
 * refuses or leaves out. Expected values follow from the block's half width of 3, the agent radius
 * in the mesh's settings and a small allowance for height.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/base/log.h"

namespace tarnbury {
namespace {

// A 30 x 30 lot with a 6 x 6 block in its middle and, in one corner, a walled pen that cannot be entered.
class NavMeshTest : public testing::Test {
 protected:
  static constexpr OrientedBox kBlock{{0, 1.5f, 0}, {3, 1.5f, 3}, kNoRotation};
  static constexpr Vec3 kInPen{12, 0, 12};
  // The surface lies up to a sample's height above the ground it was built from.
  static constexpr float kHeightSlack = 0.15f;

  static void SetUpTestSuite() {
    NavMeshSource source;
    source.AddGround({0, 0, 0}, {30, 30});
    source.AddObstacle(kBlock);
    // The walls run along z = 9 and x = 9, each from 9 to 15. The lot ends at 15, so its own edges
    // close the other two sides of the pen.
    for (const OrientedBox& wall : {OrientedBox{{12, 1, 9}, {3, 1, 0.25f}, kNoRotation},
                                    OrientedBox{{9, 1, 12}, {0.25f, 1, 3}, kNoRotation}}) {
      source.AddObstacle(wall);
    }
    mesh_ = NavMesh::Build(source);
  }
  // The mesh is static, so without this it would live on until the program exits.
  static void TearDownTestSuite() { mesh_.reset(); }

  // Whether a point comes nearer the block than an agent's radius.
  static bool TooNearBlock(Vec3 p) {
    // Measures on the ground plane only, from the point to the block's rectangle. A point at (4,
    // 0, 4) is 1 past each face, so 1.41 away; one inside gives 0 and counts as too near for any
    // positive radius.
    const Vec2 offset{p.x - kBlock.center.x, p.z - kBlock.center.z};
    const Vec2 outside =
        glm::max(glm::abs(offset) - Vec2{kBlock.halfExtents.x, kBlock.halfExtents.z}, Vec2{0});
    return glm::length(outside) < mesh_->settings().agentRadius;
  }

  static inline std::optional<NavMesh> mesh_;
};

TEST_F(NavMeshTest, PathGoesAroundTheBlock) {
  ASSERT_TRUE(mesh_);
  // Even round the block's bare corners the way is about 7.43 + 6 + 7.83 = 21.26 long, which is
  // where the lower bound of 21 below comes from.
  const auto path = mesh_->FindPath({-10, 0, 0.5f}, {10, 0, -0.5f});
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->complete);
  ASSERT_GE(path->corners.size(), 3u) << "a straight line would cross the block";
  EXPECT_LT(glm::distance(path->corners.front(), Vec3{-10, 0, 0.5f}), kHeightSlack);
  EXPECT_LT(glm::distance(path->corners.back(), Vec3{10, 0, -0.5f}), kHeightSlack);
  for (std::size_t i = 1; i < path->corners.size(); ++i) {
    // Corners alone could be clear while the leg between them cuts the block, so each leg is
    // sampled at about a hundred points.
    for (float t = 0; t <= 1; t += 0.01f) {
      const Vec3 p = Lerp(path->corners[i - 1], path->corners[i], t);
      ASSERT_FALSE(TooNearBlock(p)) << "leg " << i << " at " << p.x << ", " << p.z;
    }
  }
  // Round the near side of the block: longer than the straight 20, shorter than round the far side.
  EXPECT_GT(path->length(), 21.f);
  EXPECT_LT(path->length(), 24.f);
}

TEST_F(NavMeshTest, NearestPointLeavesTheBlockAndMissesFarPoints) {
  // The point is inside the block, 1 unit from its +z face, so the nearest walkable ground lies
  // past z = 3 by the agent's radius.
  const auto onMesh = mesh_->Nearest({0, 0, 2}, {5, 4, 5});
  ASSERT_TRUE(onMesh);
  EXPECT_GE(onMesh->position.z, 3 + mesh_->settings().agentRadius);
  EXPECT_LT(onMesh->position.z, 4.f);
  // With the default reach the block's centre is too far from walkable ground, and the answer is
  // empty rather than a distant point.
  EXPECT_FALSE(mesh_->Nearest({0, 0, 0}));
  EXPECT_FALSE(mesh_->Nearest({100, 0, 100}));
  // The ground is found from a little above or below.
  const auto fromAbove = mesh_->Nearest({-10, 1.5f, -10});
  ASSERT_TRUE(fromAbove);
  EXPECT_NEAR(fromAbove->position.y, 0, kHeightSlack);
}

TEST_F(NavMeshTest, UnreachablePenGivesAPartialPath) {
  const auto path = mesh_->FindPath({-10, 0, -10}, kInPen);
  // A destination that cannot be reached still yields a path, marked incomplete and ending where
  // the walkable ground gives out.
  ASSERT_TRUE(path);
  EXPECT_FALSE(path->complete);
  EXPECT_GT(glm::distance(path->corners.back(), kInPen), 2.f);
}

TEST_F(NavMeshTest, RandomPointsLieOnTheSurfaceAndRepeatWithTheSeed) {
  const auto draw = [](unsigned seed) {
    // Each call seeds a generator of its own, so the points depend on the seed alone and can be
    // compared exactly.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(0, 1);
    const std::function<float()> next = [&] { return uniform(random); };
    std::vector<Vec3> points;
    for (int i = 0; i < 200; ++i) points.push_back(mesh_->RandomPoint(next).value().position);
    return points;
  };
  const std::vector<Vec3> points = draw(3);
  for (const Vec3& p : points) {
    EXPECT_FALSE(TooNearBlock(p));
    EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 15.f);
    EXPECT_NEAR(p.y, 0, kHeightSlack);
  }
  EXPECT_EQ(draw(3), points);
  EXPECT_NE(draw(4), points);
}

TEST_F(NavMeshTest, MovingAlongStopsAtTheBlock) {
  const NavPoint start = mesh_->Nearest({-5, 0, 0}).value();
  // The target is inside the block. The move slides along its edge: z still reaches 0.5 while x is
  // held at the agent's radius before -3.
  const NavPoint moved = mesh_->MoveAlong(start, {-2.5f, 0, 0.5f});
  EXPECT_LE(moved.position.x, -3 - mesh_->settings().agentRadius);
  EXPECT_GT(moved.position.x, -4.f);
  EXPECT_NEAR(moved.position.z, 0.5f, 0.01);
  EXPECT_NEAR(moved.position.y, 0, kHeightSlack);
  EXPECT_NE(moved.polygon, 0u);
}

TEST(NavMesh, BuildRefusesEmptyOrBrokenSources) {
  LogCapture capture;
  EXPECT_FALSE(NavMesh::Build({}));
  NavMeshSource broken;
  broken.vertices = {{0, 0, 0}, {1, 0, 0}};
  // Two vertices allow only the indices 0 and 1, so index 2 must be refused before it is used.
  broken.triangles = {0, 1, 2};
  EXPECT_FALSE(NavMesh::Build(broken));
  NavMeshSource covered;
  covered.AddGround({0, 0, 0}, {4, 4});
  // The obstacle reaches 3 from the centre and the ground only 2, which leaves nothing to walk on.
  covered.AddObstacle({{0, 1, 0}, {3, 1, 3}, kNoRotation});
  EXPECT_FALSE(NavMesh::Build(covered));
}

TEST(NavMesh, GroundFacesEitherWayAndSteepGroundIsNotWalked) {
  NavMeshSource source;
  source.AddGround({0, 0, 0}, {10, 10});
  // Reversing the whole index list turns 0, 1, 2 into 2, 1, 0, which flips the winding of every
  // triangle.
  std::reverse(source.triangles.begin(), source.triangles.end());
  // A ramp at 60 degrees off to the side.
  source.vertices.insert(source.vertices.end(), {{20, 0, 0}, {25, 8.66f, 0}, {25, 8.66f, 5}, {20, 0, 5}});
  // These indices count on AddGround having added exactly four vertices, so that the ramp's begin
  // at 4.
  source.triangles.insert(source.triangles.end(), {4, 6, 5, 4, 7, 6});
  const auto mesh = NavMesh::Build(source);
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->Nearest({0, 0, 0}));
  EXPECT_FALSE(mesh->Nearest({22.5f, 4.33f, 2.5f}, {1, 1, 1}));
}

}  // namespace
}  // namespace tarnbury
