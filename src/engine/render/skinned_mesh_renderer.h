// The skinned mesh renderer component: bends a shared mesh by the poses of a few bone objects and draws
// the bent copy with a material at its object's pose.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;

// Up to four bones that move one vertex, as indices into the renderer's `bones`, and how much each moves
// it. The weights are shared out by their sum; a vertex whose weights sum to nothing stays as it is.
struct BoneWeight {
  std::array<int, 4> bones{0, 0, 0, 0};
  std::array<float, 4> weights{0, 0, 0, 0};
  bool operator==(const BoneWeight&) const = default;
};

class SkinnedMeshRenderer : public Component {
 public:
  // The mesh at rest, in the object's space; left as it is.
  std::shared_ptr<const Mesh> sharedMesh;
  // One for each vertex of `sharedMesh`; vertices past the end stay as they are.
  std::vector<BoneWeight> boneWeights;
  std::vector<Ref<Object>> bones;
  // For each bone, from the object's space into the bone's own at rest; a missing one is the identity.
  std::vector<Mat4> bindPoses;
  std::shared_ptr<const Material> material;
  // Multiplies the material's colour for this renderer alone.
  std::optional<Color> color;
  bool castShadows = true;

  // Takes the bones' poses as they are now for the rest pose of `sharedMesh`.
  void BindToCurrentPose();
  // Bends `sharedMesh` by the bones' poses into the mesh that is drawn, when they or the mesh changed
  // since the last time; true when it did. The renderer calls it on each frame it draws.
  bool UpdateSkin();
  // The bent mesh, in the object's space.
  const Mesh& skinnedMesh() const { return skinned_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // From the object's space at rest into its space as the bones stand now.
  std::vector<Mat4> SkinMatrices() const;

  Mesh skinned_;
  // What the bent mesh was last made from.
  std::shared_ptr<const Mesh> lastMesh_;
  std::uint64_t lastVersion_ = 0;
  std::vector<Mat4> lastMatrices_;
  std::vector<BoneWeight> lastWeights_;
};

}  // namespace tarnbury
