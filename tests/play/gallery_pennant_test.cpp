// The gallery's pennant as a player meets it: the lookup's line names the skinned renderer's shared mesh,
// and a tap on the button waves the drawn pennant, which settles back to its rest pose.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/text.h"
#include "play/gallery_play.h"
#include "util/mesh_saver.h"

namespace tarnbury {
namespace {

class GalleryPennant : public GalleryPlay {
 protected:
  GalleryPennant() : GalleryPlay("gallery_pennant", {.seed = 7, .skipTutorials = true, .render = true}) {}
  // The driver draws a frame only for a picture, and the pennant is bent on drawn frames.
  void RunAndDraw(double seconds) {
    Run(fmt::format("run {}", seconds));
    Run(fmt::format("shot {}", (folder / "frame.png").string()));
  }
};

float FarthestApart(const Mesh& a, const std::vector<Vertex>& b) {
  float most = 0;
  for (std::size_t i = 0; i < b.size(); ++i)
    most = std::max(most, glm::distance(a.vertices[i].position, b[i].position));
  return most;
}

TEST_F(GalleryPennant, TheLookupFindsTheSharedMeshAndATapWavesThePennant) {
  Reveal("Pennant", 300, 1);
  Object* pennant = engine().FindByPath("EffectStage11/Pennant");
  ASSERT_NE(pennant, nullptr);
  const SkinnedMeshRenderer* skin = pennant->Get<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(pennant->Get<MeshRenderer>(), nullptr);
  EXPECT_EQ(pennant->Get<MeshSaver>()->FindMesh(), skin->sharedMesh);
  const Object* line = engine().FindByPath(std::string(kCards) + "Pennant/Card/Body/Found/Text");
  ASSERT_NE(line, nullptr);
  const Text* found = line->Get<Text>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->text(), "MeshSaver found the skinned renderer's shared mesh: " +
                               std::to_string(skin->sharedMesh->vertices.size()) + " vertices");

  RunAndDraw(0.1);
  const std::vector<Vertex> rest = skin->skinnedMesh().vertices;
  ASSERT_EQ(rest.size(), skin->sharedMesh->vertices.size());
  RunAndDraw(0.5);
  EXPECT_EQ(FarthestApart(skin->skinnedMesh(), rest), 0) << "still before the tap";
  ASSERT_TRUE(Tap("Body/Wave"));
  RunAndDraw(0.3);
  EXPECT_GT(FarthestApart(skin->skinnedMesh(), rest), 0.3f) << "waving";
  RunAndDraw(4);
  EXPECT_LT(FarthestApart(skin->skinnedMesh(), rest), 1e-4f) << "settled back";
}

}  // namespace
}  // namespace tarnbury
