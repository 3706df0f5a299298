/*
 * Shows skinning at work on a pennant whose mesh, weights and bones are all made in code.
 * PennantCard sets up the pole, hangs a chain of bones from its top, binds the strip to them while
 * they lie straight, and passes the same bones to PennantWave. From then on each Update sets their
 * rotation from the time since the last tap, and the skinned renderer bends the strip to match.
 * The spacing of the bones is used both to place them and to work out the weights, so the two
 * agree only while they share that constant.
 */
#include "content/gallery/pennant_card.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/gallery/effect_cards.h"
#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "engine/base/format.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"
#include "util/mesh_saver.h"

namespace tarnbury::gallery {
namespace {

constexpr int kStageIndex = 10;
constexpr float kLength = 4.2f;
// Twelve segments need 13 columns of two vertices, so 26 for each side and 52 for the whole strip.
constexpr std::uint32_t kSegments = 12;
constexpr int kBones = 3;
// 4.2 / 3 = 1.4, so the bones sit at 0, 1.4 and 2.8, and the last one carries the rest of the
// strip up to 4.2.
constexpr float kBoneSpacing = kLength / kBones;
constexpr float kWaveSeconds = 3;

// A strip that tapers from the pole to its tip, one face towards each side, in columns for the bones to
// bend.
std::shared_ptr<const Mesh> PennantMesh() {
  auto mesh = std::make_shared<Mesh>();
  const glm::u8vec4 cloth = PackColor(palette::kRed);
  // The sides need vertices of their own because their normals point opposite ways. Each is set
  // off by 0.02, so the two faces do not lie in the same plane.
  for (const float side : {-1.f, 1.f}) {
    const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
    for (std::uint32_t i = 0; i <= kSegments; ++i) {
      const float along = static_cast<float>(i) / static_cast<float>(kSegments);
      const float x = kLength * along;
      // The top edge stays straight at 0 and only the lower one rises: 1.7 deep at the pole, 0.91
      // halfway, 0.12 at the tip.
      const float bottom = -Lerp(1.7f, 0.12f, along);
      mesh->vertices.push_back({{x, 0, side * 0.02f}, {0, 0, side}, cloth, {along, 0}});
      mesh->vertices.push_back({{x, bottom, side * 0.02f}, {0, 0, side}, cloth, {along, 1}});
    }
    for (std::uint32_t i = 0; i < kSegments; ++i) {
      // Vertices were added as top, low, top, low, so even offsets from `first` are the upper edge
      // and odd ones the lower. `first` is 0 for one side and 26 for the other.
      const std::uint32_t top = first + 2 * i, low = top + 1, nextTop = top + 2, nextLow = top + 3;
      // The corners run in opposite orders so that each side's front faces outwards, in line with
      // its normal.
      if (side < 0) {
        mesh->indices.insert(mesh->indices.end(), {top, nextTop, low, low, nextTop, nextLow});
      } else {
        mesh->indices.insert(mesh->indices.end(), {top, low, nextTop, low, nextLow, nextTop});
      }
    }
  }
  mesh->MarkChanged();
  return mesh;
}

// Each vertex follows the two bones it lies between, more the nearer one.
std::vector<BoneWeight> PennantWeights(const Mesh& mesh) {
  std::vector<BoneWeight> weights;
  for (const Vertex& v : mesh.vertices) {
    // At x = 2.1 this gives 1.5: first is 1 and share is 0.5, so bones 1 and 2 pull equally. At
    // the tip 3 is clamped to 2, first is held at 1 and share becomes 1, so the last bone has it
    // alone and first + 1 stays in range.
    const float along = std::clamp(v.position.x / kBoneSpacing, 0.f, static_cast<float>(kBones - 1));
    const int first = std::min(static_cast<int>(along), kBones - 2);
    const float share = along - static_cast<float>(first);
    weights.push_back({{first, first + 1, 0, 0}, {1 - share, share, 0, 0}});
  }
  return weights;
}

// Droops the pennant's bones at rest, and sends a wave down them for a few seconds after a tap.
class PennantWave : public Component {
 public:
  std::vector<Ref<Object>> bones;
  // Only notes the time. A tap during a wave therefore starts it afresh at full strength.
  void Wave() { waveStart_ = engine().time().time; }

 protected:
  void Update() override {
    const double since = engine().time().time - waveStart_;
    // Falls evenly from 1 at the tap through 0.5 after 1.5 seconds to 0 at 3 seconds, and stays
    // there, so the swing dies out without a jump.
    const float fade = since < kWaveSeconds ? 1 - static_cast<float>(since) / kWaveSeconds : 0;
    for (std::size_t i = 0; i < bones.size(); ++i) {
      Object* bone = bones[i].TryGet();
      // The first bone holds the strip to the pole, so it is never turned.
      if (!bone || i == 0) continue;
      // Each bone lags the one before by 1.3 radians, which makes the wave run from the pole to
      // the tip.
      const float swing = std::sin(static_cast<float>(since) * 7 - 1.3f * static_cast<float>(i)) * fade;
      // With no swing a droop of -6 degrees remains. The bones are nested, so it adds up to -12 at
      // the last one.
      bone->transform().SetLocalRotation(Euler(0, 30 * swing, -6 + 16 * swing));
    }
  }

 private:
  // Starts a full wave in the past, so nothing moves before the first tap.
  double waveStart_ = -kWaveSeconds;
};

}  // namespace

void PennantCard(Object& page) {
  Object& body = Card(page, "Pennant", LocalizeUi("GalleryPennant"), 640);
  auto [root, camera] = MakeStage(body, kStageIndex, {0, -215}, {900, 400});
  camera->projection.orthographic = false;
  camera->projection.fieldOfView = 30;
  camera->clearColor = Color::Hex(0xBFE9F7);
  camera->object().transform().SetLocal({1.2f, 2.6f, -11}, Euler(10, -8, 0));

  Object& pole = root->AddChild("Pole");
  MeshBuilder stick;
  stick.SetColor(palette::kAsphalt).Box({0, 0, 0}, {0.16f, 5.2f, 0.16f}, 0.04f);
  stick.SetColor(palette::kYellow).Ball({0, 2.7f, 0}, 0.2f, 6, 12);
  pole.Add<MeshRenderer>(std::make_shared<const Mesh>(stick.Build()), Material::Lit(kWhite));
  Object& ground = root->AddChild("Ground");
  MeshBuilder lawn;
  lawn.SetColor(palette::kGrass).Box({0, -2.85f, 0}, {30, 0.5f, 14}, 0);
  ground.Add<MeshRenderer>(std::make_shared<const Mesh>(lawn.Build()), Material::Lit(kWhite));

  // The pennant has the skinned renderer alone; its bones hang in a chain from the pole's top.
  Object& pennant = root->AddChild("Pennant");
  // 0.08 is half the pole's width of 0.16, so the strip begins at the pole's face.
  pennant.transform().SetLocalPosition({0.08f, 2.5f, 0});
  auto& wave = body.Add<PennantWave>();
  Object* parent = &pennant;
  std::vector<Ref<Object>> bones;
  for (int i = 0; i < kBones; ++i) {
    Object& bone = parent->AddChild("Bone" + std::to_string(i + 1));
    // Positions are relative to the parent bone, so each step is a single spacing and not a
    // running total.
    bone.transform().SetLocalPosition({i == 0 ? 0 : kBoneSpacing, 0, 0});
    bones.emplace_back(bone);
    parent = &bone;
  }
  auto& skin = pennant.Add<SkinnedMeshRenderer>();
  skin.sharedMesh = PennantMesh();
  skin.boneWeights = PennantWeights(*skin.sharedMesh);
  skin.bones = bones;
  // Takes the bones' present pose as the one in which the mesh is undeformed. It has to come after
  // they are placed and before PennantWave first turns them, or the droop would count as straight.
  skin.BindToCurrentPose();
  skin.material = Material::Lit(kWhite);
  wave.bones = bones;
  ShowOnStage(*root);

  // Looks the mesh up and compares by identity, not by contents. `found` is read only when it
  // equals the skin's own mesh, so a null result leads to the other text.
  const std::shared_ptr<const Mesh> found = pennant.Add<MeshSaver>().FindMesh();
  const std::string line = found == skin.sharedMesh
                               ? Format(LocalizeUi("GalleryPennantFound"), found->vertices.size())
                               : LocalizeUi("GalleryPennantFoundNone");
  Caption(body, "Found", line, {0, 0}, {300, 70}, {560, 90}, 30).SetAlignment(Alignment::MiddleLeft);
  Button& tap =
      kit::TextButton(body, "Wave", {300, 120}, LocalizeUi("GalleryPennantWave"), {.face = kit::kHaggle});
  RectOf(tap.object()).Place({1, 0}, {-170, 70}, {300, 120});
  Ref<PennantWave> self(wave);
  tap.onClick.Subscribe([self] {
    if (PennantWave* w = self.TryGet()) w->Wave();
  });
}

}  // namespace tarnbury::gallery
