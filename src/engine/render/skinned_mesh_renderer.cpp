/*
 * Bends a copy of the shared mesh on the CPU by a weighted blend of bone matrices.
 * BindToCurrentPose records where the bones stand at rest, SkinMatrices compares that with where
 * they stand now, and UpdateSkin rebuilds the copy only when its inputs differ from those it last
 * used. Enabling and disabling the component registers and unregisters it with the Renderer.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <cstddef>

#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace tarnbury {

void SkinnedMeshRenderer::BindToCurrentPose() {
  const Mat4& space = transform().localToWorld();
  // A bone that is gone keeps the identity, so the indices in boneWeights still line up.
  bindPoses.assign(bones.size(), Mat4(1));
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (const Object* bone = bones[i].TryGet()) bindPoses[i] = bone->transform().worldToLocal() * space;
  }
}

std::vector<Mat4> SkinnedMeshRenderer::SkinMatrices() const {
  const Mat4 toLocal = transform().worldToLocal();
  std::vector<Mat4> matrices(bones.size(), Mat4(1));
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const Object* bone = bones[i].TryGet();
    if (!bone) continue;
    const Mat4 bind = i < bindPoses.size() ? bindPoses[i] : Mat4(1);
    // Read from right to left: rest space into the bone's, out to the world by its present pose,
    // then back into the object's space. A bone unmoved since binding gives the identity.
    matrices[i] = toLocal * bone->transform().localToWorld() * bind;
  }
  return matrices;
}

bool SkinnedMeshRenderer::UpdateSkin() {
  if (!sharedMesh) {
    const bool had = !skinned_.vertices.empty() || !skinned_.indices.empty();
    if (had) skinned_.Clear();
    lastMesh_.reset();
    return had;
  }
  std::vector<Mat4> matrices = SkinMatrices();
  // The version is compared as well as the pointer, since a mesh can change in place.
  if (sharedMesh == lastMesh_ && sharedMesh->version() == lastVersion_ && matrices == lastMatrices_ &&
      boneWeights == lastWeights_)
    return false;

  const Mesh& rest = *sharedMesh;
  // The whole rest mesh is copied first, so vertices skipped below keep their rest position and
  // normal.
  skinned_.vertices = rest.vertices;
  skinned_.indices = rest.indices;
  skinned_.subMeshes = rest.subMeshes;
  const std::size_t count = std::min(rest.vertices.size(), boneWeights.size());
  for (std::size_t v = 0; v < count; ++v) {
    const BoneWeight& w = boneWeights[v];
    Mat4 blend(0);
    float total = 0;
    for (std::size_t k = 0; k < w.bones.size(); ++k) {
      const int bone = w.bones[k];
      if (w.weights[k] <= 0 || bone < 0 || static_cast<std::size_t>(bone) >= matrices.size()) continue;
      blend += matrices[static_cast<std::size_t>(bone)] * w.weights[k];
      total += w.weights[k];
    }
    if (total <= 0) continue;
    // Weights need not sum to 1: 0.5 and 0.25 come to 0.75 and act as 2/3 and 1/3.
    blend /= total;
    Vertex& out = skinned_.vertices[v];
    out.position = Vec3(blend * Vec4(rest.vertices[v].position, 1));
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling.
    const Vec3 normal = glm::transpose(glm::inverse(glm::mat3(blend))) * rest.vertices[v].normal;
    const float length = glm::length(normal);
    out.normal = length > 1e-6f ? normal / length : rest.vertices[v].normal;
  }
  skinned_.MarkChanged();
  lastMesh_ = sharedMesh;
  lastVersion_ = sharedMesh->version();
  lastMatrices_ = std::move(matrices);
  lastWeights_ = boneWeights;
  return true;
}

void SkinnedMeshRenderer::OnEnable() { engine().Service<Renderer>().Register(*this); }
void SkinnedMeshRenderer::OnDisable() { engine().Service<Renderer>().Unregister(*this); }

}  // namespace tarnbury
