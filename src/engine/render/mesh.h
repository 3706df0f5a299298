// Triangle meshes: vertices with normals, colours and uv, kept in memory and copied to the graphics device
// when first drawn after a change.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace tarnbury {

struct Vertex {
  Vec3 position;
  Vec3 normal{0, 1, 0};
  glm::u8vec4 color{255, 255, 255, 255};
  Vec2 uv{0, 0};
};

glm::u8vec4 PackColor(Color color);
Color UnpackColor(glm::u8vec4 color);

namespace detail {
struct GpuMesh;
// The device's copy of a mesh. A copied mesh starts without one, so that the copy can change alone.
class GpuMeshSlot {
 public:
  GpuMeshSlot() = default;
  GpuMeshSlot(const GpuMeshSlot&) {}
  GpuMeshSlot& operator=(const GpuMeshSlot&) {
    gpu.reset();
    return *this;
  }
  GpuMeshSlot(GpuMeshSlot&&) = default;
  GpuMeshSlot& operator=(GpuMeshSlot&&) = default;
  std::shared_ptr<GpuMesh> gpu;
};
}  // namespace detail

// Front faces wind clockwise as seen from the side that they face.
class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  // Runs of `indices` that a renderer with a list of materials draws with one material each. None means
  // the whole mesh is one sub-mesh.
  struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };
  std::vector<SubMesh> subMeshes;

  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  // Sub-mesh `i`; the whole mesh when it has none.
  SubMesh subMesh(int i) const {
    return subMeshes.empty() ? SubMesh{0, static_cast<std::uint32_t>(indices.size())}
                             : subMeshes.at(static_cast<std::size_t>(i));
  }

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  bool empty() const { return indices.empty(); }
  // Of the vertices; empty bounds at the origin for an empty mesh. Kept until MarkChanged.
  Bounds bounds() const;

  // Adds another mesh placed by `transform`, its colours multiplied by `tint`. A mirroring transform keeps
  // the faces facing out.
  void Append(const Mesh& other, const Mat4& transform = Mat4(1), std::optional<Color> tint = std::nullopt);
  // Call after changing the vertices or indices, so that the next draw uploads them.
  void MarkChanged() {
    ++version_;
    bounds_.reset();
  }
  void Clear() {
    vertices.clear();
    indices.clear();
    MarkChanged();
  }

  // Bumped by MarkChanged.
  std::uint64_t version() const { return version_; }
  // Binds the device's copy for drawing, uploading it first if the mesh changed. Needs a current context.
  void Bind() const;

 private:
  std::uint64_t version_ = 0;
  mutable detail::GpuMeshSlot slot_;
  mutable std::optional<Bounds> bounds_;
};

}  // namespace tarnbury
