/*
 * Checks how a skinned mesh follows its bones. Each test builds a Rig, whose constructor records
 * the bind pose, then moves a bone, calls UpdateSkin and compares the skinned vertices with
 * positions worked out by hand. Those positions are in the body's own space, so the body's offset
 * of 5 does not appear in them.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// An object at (5, 0, 0) with two bones under it, at (1, 0, 0) and (3, 0, 0) of its space.
struct Rig {
  // The engine comes first because the references below are initialised from it, in the order they
  // are declared.
  Engine engine;
  Object& body = engine.CreateObject("Body");
  Object& root = body.AddChild("Root");
  Object& tip = body.AddChild("Tip");
  SkinnedMeshRenderer& skin = body.Add<SkinnedMeshRenderer>();

  explicit Rig(std::vector<Vertex> vertices, std::vector<BoneWeight> weights) {
    body.transform().SetPosition({5, 0, 0});
    root.transform().SetLocalPosition({1, 0, 0});
    tip.transform().SetLocalPosition({3, 0, 0});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = {0, 1, 2};
    skin.sharedMesh = mesh;
    skin.boneWeights = std::move(weights);
    skin.bones = {root, tip};
    // Binding comes last: it takes the pose the bones have at this moment as the one in which the
    // mesh is undeformed.
    skin.BindToCurrentPose();
  }
};

TEST(SkinnedMeshRendererTest, ARotatedBoneTurnsItsVerticesAndLeavesTheUnweighted) {
  // Vertex 0 hangs on the root, vertex 1 on the tip with a lone weight of 2, and vertex 2 has no
  // weight entry.
  Rig rig({{{2, 0, 0}, {1, 0, 0}}, {{4, 1, 0}}, {{0, 2, 0}}},
          {{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {2, 0, 0, 0}}});
  ASSERT_TRUE(rig.skin.UpdateSkin());
  ExpectNear(rig.skin.skinnedMesh().vertices[0].position, {2, 0, 0}, "at rest");
  EXPECT_FALSE(rig.skin.UpdateSkin()) << "nothing moved";

  const Quat turn = Euler(0, 90, 30);
  rig.root.transform().SetLocalRotation(turn);
  const std::uint64_t version = rig.skin.skinnedMesh().version();
  ASSERT_TRUE(rig.skin.UpdateSkin());
  EXPECT_GT(rig.skin.skinnedMesh().version(), version);
  const Mesh& bent = rig.skin.skinnedMesh();
  // The vertex rests 1 unit from the root bone at x = 1, so only that unit is turned.
  ExpectNear(bent.vertices[0].position, Vec3{1, 0, 0} + turn * Vec3{1, 0, 0}, "turned about the bone");
  ExpectNear(bent.vertices[0].normal, turn * Vec3{1, 0, 0}, "its normal turned too");
  ExpectNear(bent.vertices[1].position, {4, 1, 0}, "weighted to the still bone");
  ExpectNear(bent.vertices[2].position, {0, 2, 0}, "no weights");
  ExpectNear(rig.skin.sharedMesh->vertices[0].position, {2, 0, 0}, "the shared mesh kept");
}

TEST(SkinnedMeshRendererTest, TwoBonesWeightsBlend) {
  struct Case {
    BoneWeight weight;
    Vec3 expected;
  };
  // The tip bone lifts by 2; the root stays.
  const Case cases[] = {
      {{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, {2, 1, 0}},
      {{{0, 1, 0, 0}, {3, 1, 0, 0}}, {2, 0.5f, 0}},  // shared out by their sum
      {{{1, 0, 0, 0}, {1, 0, 0, 0}}, {2, 2, 0}},     // wholly the tip's
      {{{0, 7, 0, 0}, {1, 1, 0, 0}}, {2, 0, 0}},     // a bone that is not there counts for nothing
  };
  // With the tip lifted by 2, weights of 3 and 1 move the vertex by 2 * 1 / 4 = 0.5.
  for (const Case& c : cases) {
    Rig rig({{{2, 0, 0}}, {{0, 0, 0}}, {{0, 0, 1}}}, {c.weight});
    rig.tip.transform().SetLocalPosition({3, 2, 0});
    rig.skin.UpdateSkin();
    ExpectNear(rig.skin.skinnedMesh().vertices[0].position, c.expected, "blended");
  }
}

}  // namespace
}  // namespace tarnbury
