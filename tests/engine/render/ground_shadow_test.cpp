#include "engine/render/ground_shadow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_builder.h"

namespace tarnbury {
namespace {

// Straight down, so that a shadow is the thing's own footprint.
const Vec3 kOverhead = Normalized(Vec3{0, -1, 0});
// Low from -x at 45 degrees: a thing one unit high lays its top one unit along +x.
const Vec3 kLowSun = Normalized(Vec3{1, -1, 0});

Mesh Boxes(const std::vector<std::pair<Vec3, Vec3>>& boxes) {
  MeshBuilder builder;
  for (const auto& [centre, size] : boxes) builder.Box(centre, size);
  return builder.Build();
}

// Twice the area of the triangles the shadow adds to a mesh, and whether every one faces up.
std::pair<float, bool> Drawn(const GroundShadow& shadow) {
  Mesh mesh;
  AppendGroundShadow(mesh, shadow, 0.25f);
  float area = 0;
  bool up = true;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
               c = mesh.vertices[mesh.indices[i + 2]].position;
    up = up && a.y == 0.25f && b.y == 0.25f && c.y == 0.25f;
    // Clockwise in (x, z) faces up.
    const float cross = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    up = up && cross < 0;
    area -= cross;
  }
  return {area, up};
}

TEST(GroundShadowTest, ASolidThingLaysItsOutlineAndAScatteredOneItsTriangles) {
  struct Case {
    std::string what;
    Mesh mesh;
    Mat4 model;
    Vec3 sun;
    bool outline;
    // The shadow's area on the ground.
    float area;
  };
  const Mat4 mirror = glm::scale(Mat4(1), Vec3{-1, 1, 1});
  const Mat4 turned = glm::rotate(Mat4(1), 0.6f, Vec3{0, 1, 0});
  const std::vector<Case> cases = {
      {"a box from overhead", Boxes({{{0, 0.5f, 0}, {2, 1, 1}}}), Mat4(1), kOverhead, true, 2},
      // A 1x1x1 cube lit at 45 degrees: its footprint and its top carried one unit along +x.
      {"a cube in a low sun", Boxes({{{0, 0.5f, 0}, {1, 1, 1}}}), Mat4(1), kLowSun, true, 2},
      {"a turned, mirrored box", Boxes({{{0, 0.5f, 0}, {2, 1, 1}}}), turned * mirror, kOverhead, true, 2},
      // Four posts at the corners of a square: the hull would shade the empty middle.
      {"four posts",
       Boxes({{{-3, 0.5f, -3}, {1, 1, 1}},
              {{3, 0.5f, -3}, {1, 1, 1}},
              {{-3, 0.5f, 3}, {1, 1, 1}},
              {{3, 0.5f, 3}, {1, 1, 1}}}),
       Mat4(1), kOverhead, false, 4},
      {"four posts, mirrored",
       Boxes({{{-3, 0.5f, -3}, {1, 1, 1}},
              {{3, 0.5f, -3}, {1, 1, 1}},
              {{-3, 0.5f, 3}, {1, 1, 1}},
              {{3, 0.5f, 3}, {1, 1, 1}}}),
       mirror, kOverhead, false, 4},
  };
  for (const Case& c : cases) {
    const GroundShadow shadow = GroundShadowOf(c.mesh, c.model, c.sun, 0);
    EXPECT_EQ(!shadow.outline.empty(), c.outline) << c.what;
    EXPECT_LE(shadow.outline.size(), static_cast<std::size_t>(kGroundShadowCorners)) << c.what;
    const auto [twiceArea, facesUp] = Drawn(shadow);
    EXPECT_TRUE(facesUp) << c.what;
    // Overlapping triangles count twice: the four posts' sides and tops overhead do not overlap.
    EXPECT_NEAR(twiceArea / 2, c.area, 0.05f) << c.what;
  }
  EXPECT_TRUE(GroundShadowOf(Mesh{}, Mat4(1), kOverhead, 0).empty());
}

TEST(GroundShadowTest, ARoundOutlineKeepsFewCornersAndLosesLittle) {
  MeshBuilder builder;
  builder.Cylinder({0, 0.5f, 0}, 1, 1, {.segments = 32});
  const GroundShadow shadow = GroundShadowOf(builder.Build(), Mat4(1), kOverhead, 0);
  ASSERT_FALSE(shadow.outline.empty());
  EXPECT_EQ(shadow.outline.size(), static_cast<std::size_t>(kGroundShadowCorners));
  // A regular octagon inside the unit circle keeps 90% of its area.
  EXPECT_GT(Drawn(shadow).first / 2, 0.88f * 3.14159f);
}

}  // namespace
}  // namespace tarnbury
