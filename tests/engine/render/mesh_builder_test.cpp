#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tarnbury {
namespace {

// By the divergence theorem, outward-facing triangles of a closed mesh add up to its volume; a face missing
// or wound inwards shows as a wrong or negative total.
float SignedVolume(const Mesh& mesh) {
  double volume = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
               c = mesh.vertices[mesh.indices[i + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(volume);
}

// Every triangle's stored normal agrees with its winding.
bool NormalsMatchWinding(const Mesh& mesh) {
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                 &c = mesh.vertices[mesh.indices[i + 2]];
    if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal) <= 0) return false;
  }
  return true;
}

const std::vector<Vec2> kLShape{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};  // area 6

struct PieceCase {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  int triangles;
  float volume;
  Bounds bounds;
};

TEST(MeshBuilder, PiecesAreClosedOutwardAndOfTheirSize) {
  const float dodecagon = 6 * std::sin(2 * kPi / 12);  // the area of a 12-gon of radius 1
  // Bevel b = 0.5 on a 2-cube cuts a b*b/2 prism from each edge's straight part (length 1) and leaves a
  // b*b*b/6 corner of each b*b*b corner block.
  const float bevelled = 8 - 12 * 0.125f * 1 - 8 * (0.125f - 0.125f / 6);
  const PieceCase cases[] = {
      {"box",
       [](MeshBuilder& b) {
         b.Box({1, 2, 3}, {2, 4, 6});
       },
       12,
       48,
       {{1, 2, 3}, {2, 4, 6}}},
      {"bevelled box",
       [](MeshBuilder& b) {
         b.Box({0, 0, 0}, {2, 2, 2}, 0.5f);
       },
       44,
       bevelled,
       {{0, 0, 0}, {2, 2, 2}}},
      {"ramp",
       [](MeshBuilder& b) {
         b.Wedge({0, 1, 0}, {2, 2, 4});
       },
       8,
       8,
       {{0, 1, 0}, {2, 2, 4}}},
      {"wedge",
       [](MeshBuilder& b) {
         b.Wedge({0, 1, 0}, {2, 2, 4}, 0.5f);
       },
       12,
       12,
       {{0, 1, 0}, {2, 2, 4}}},
      {"cylinder",
       [](MeshBuilder& b) {
         b.Cylinder({0, 0, 0}, 1, 3, {.segments = 12});
       },
       44,
       dodecagon * 3,
       {{0, 0, 0}, {2 * std::cos(kPi / 12), 3, 2 * std::cos(kPi / 12)}}},
      {"cone on x",
       [](MeshBuilder& b) {
         b.Cylinder({0, 0, 0}, 1, 3, {.segments = 12, .axis = Axis::X, .endRadius = 0});
       },
       22,
       dodecagon,
       {{0, 0, 0}, {3, 2 * std::cos(kPi / 12), 2 * std::cos(kPi / 12)}}},
      {"L profile", [](MeshBuilder& b) { b.Extrude(kLShape, 2); }, 20, 12, {{0, 1.5f, 2}, {2, 3, 4}}},
      // A mirrored copy must still face out.
      {"mirrored",
       [](MeshBuilder& b) {
         MeshBuilder part;
         part.Extrude(kLShape, 2);
         b.SetTransform(Compose({0, 0, 0}, kNoRotation, {-1, 1, 1}));
         b.Add(part.mesh());
       },
       20,
       12,
       {{0, 1.5f, 2}, {2, 3, 4}}},
  };
  for (const PieceCase& c : cases) {
    MeshBuilder builder;
    c.build(builder);
    const Mesh mesh = builder.Build();
    EXPECT_EQ(mesh.triangleCount(), c.triangles) << c.name;
    EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-3) << c.name;
    EXPECT_TRUE(NormalsMatchWinding(mesh)) << c.name;
    EXPECT_LT(glm::distance(mesh.bounds().center, c.bounds.center), 1e-4) << c.name;
    EXPECT_LT(glm::distance(mesh.bounds().size, c.bounds.size), 1e-4) << c.name;
  }
}

TEST(MeshBuilder, BevelledAndTaperedProfileKeepsItsOutline) {
  MeshBuilder builder;
  builder.Extrude(kLShape, 2, {.bevel = 0.1f, .topInset = 0.4f, .centerX = 5});
  const Mesh mesh = builder.Build();
  // Caps, walls, and a chamfer band on each side.
  EXPECT_EQ(mesh.triangleCount(), 8 + 12 + 24);
  EXPECT_GT(SignedVolume(mesh), 0);
  EXPECT_TRUE(NormalsMatchWinding(mesh));
  // The widest points are the caps' lowest corners, a bevel above the floor.
  EXPECT_LT(glm::distance(mesh.bounds().min(), Vec3{5 - (1 - 0.4f * 0.1f / 3), 0, 0}), 1e-4);
  // At the top the walls have come in by the inset, and the bevel takes its share.
  float topHalfWidth = 0;
  for (const Vertex& v : mesh.vertices) {
    if (v.position.y > 2.999f) topHalfWidth = std::max(topHalfWidth, std::abs(v.position.x - 5));
  }
  EXPECT_NEAR(topHalfWidth, 0.5f, 1e-4);
}

TEST(MeshBuilder, ColourTransformAndMergeCarryOver) {
  MeshBuilder wheel;
  wheel.SetColor(Color::Hex(0x333333)).Cylinder({0, 0, 0}, 0.5f, 0.3f, {.segments = 8, .axis = Axis::X});
  const Mesh tyre = wheel.Build();

  MeshBuilder car;
  car.SetColor(Color::Hex(0xEB5757)).Box({0, 1, 0}, {2, 1, 4}, 0.1f);
  car.SetColor(kWhite);
  for (Vec3 at : {Vec3{-1, 0.5f, -1.4f}, Vec3{1, 0.5f, -1.4f}, Vec3{-1, 0.5f, 1.4f}, Vec3{1, 0.5f, 1.4f}}) {
    car.Place(at).Add(tyre);
  }
  const Mesh mesh = car.Build();
  EXPECT_EQ(mesh.triangleCount(), 44 + 4 * tyre.triangleCount());
  EXPECT_EQ(mesh.vertices.front().color, PackColor(Color::Hex(0xEB5757)));
  EXPECT_EQ(mesh.vertices.back().color, PackColor(Color::Hex(0x333333)));
  EXPECT_NEAR(mesh.bounds().min().x, -1.15f, 1e-4);
  EXPECT_NEAR(mesh.bounds().min().y, 0.5f - 0.5f * std::cos(kPi / 8), 1e-4);
}

TEST(MeshBuilder, TriangulatesConcaveOutlinesEitherWayRound) {
  std::vector<Vec2> comb{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                         {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  for (bool reversed : {false, true}) {
    if (reversed) std::reverse(comb.begin(), comb.end());
    const std::vector<int> triangles = Triangulate(comb);
    ASSERT_EQ(triangles.size(), (comb.size() - 2) * 3);
    float area = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
      const Vec2 a = comb[triangles[i]], b = comb[triangles[i + 1]], c = comb[triangles[i + 2]];
      area += std::abs((b - a).x * (c - a).y - (b - a).y * (c - a).x) / 2;
    }
    EXPECT_NEAR(area, std::abs(SignedArea2(comb)) / 2, 1e-4);
  }
}

}  // namespace
}  // namespace tarnbury

namespace tarnbury {
namespace {

TEST(MeshBuilder, WithoutUndersidesDropsTheFacesTurnedDownAndTheirCorners) {
  MeshBuilder builder;
  builder.Box({0, 0.5f, 0}, {1, 1, 1});
  builder.Box({3, 0.5f, 0}, {1, 1, 1}, 0.1f);
  const Mesh whole = builder.Build();
  const Mesh kept = WithoutUndersides(whole, -0.75f);
  // Both floors go, two triangles each; the bevels along the floor's edges lean out at 45 degrees and stay.
  EXPECT_EQ(kept.triangleCount(), whole.triangleCount() - 4);
  std::vector<bool> used(kept.vertices.size());
  for (std::uint32_t index : kept.indices) {
    ASSERT_LT(index, kept.vertices.size());
    used[index] = true;
  }
  EXPECT_TRUE(std::ranges::all_of(used, [](bool u) { return u; }));
  for (std::size_t i = 0; i < kept.indices.size(); ++i)
    EXPECT_GE(kept.vertices[kept.indices[i]].normal.y, -0.75f);
}

}  // namespace
}  // namespace tarnbury
