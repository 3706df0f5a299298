/*
 * Measures, merges and uploads triangle meshes whose arrays callers may edit directly. Caching
 * therefore hangs on one counter: MarkChanged raises it and drops the stored bounds, and Bind
 * uploads again when the device's copy holds another number. An edit without MarkChanged can leave
 * both the bounds and the picture stale; Append marks its own change.
 */
#include "engine/render/mesh.h"

#include <limits>

#include "engine/render/gl.h"

namespace tarnbury {

namespace detail {
// The mesh's copy in GL, and the version of the mesh it holds.
struct GpuMesh : gl::VertexArray {
  // Starts at a number that a mesh's counter, which begins at 0, does not reach in practice, so
  // the first Bind uploads.
  std::uint64_t version = std::numeric_limits<std::uint64_t>::max();

  GpuMesh()
      : gl::VertexArray(sizeof(Vertex), {{0, 3, GL_FLOAT, false, offsetof(Vertex, position)},
                                         {1, 3, GL_FLOAT, false, offsetof(Vertex, normal)},
                                         {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
                                         {3, 2, GL_FLOAT, false, offsetof(Vertex, uv)}}) {}
};
}  // namespace detail

glm::u8vec4 PackColor(Color c) {
  // Clamping first keeps the cast from wrapping; 0.5 becomes 127.5, rounds to 128 and unpacks as
  // about 0.502.
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color UnpackColor(glm::u8vec4 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

Bounds Mesh::bounds() const {
  if (bounds_) return *bounds_;
  if (vertices.empty()) return {};
  Vec3 low = vertices[0].position, high = low;
  for (const Vertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  bounds_ = Bounds::FromCorners(low, high);
  return *bounds_;
}

void Mesh::Append(const Mesh& other, const Mat4& transform, std::optional<Color> tint) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale, where
  // the plain matrix would tilt them.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  vertices.reserve(vertices.size() + other.vertices.size());
  for (Vertex v : other.vertices) {
    v.position = Vec3(transform * Vec4(v.position, 1));
    v.normal = Normalized(normalMatrix * v.normal);
    if (tint) v.color = PackColor(UnpackColor(v.color) * *tint);
    vertices.push_back(v);
  }
  indices.reserve(indices.size() + other.indices.size());
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    // A mirror turns clockwise into anticlockwise; swapping two corners turns it back.
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
  MarkChanged();
}

void Mesh::Bind() const {
  if (!slot_.gpu) slot_.gpu = std::make_shared<detail::GpuMesh>();
  detail::GpuMesh& gpu = *slot_.gpu;
  glBindVertexArray(gpu.vertexArray);
  if (gpu.version != version_) {
    // A vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only the
    // latter is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.version = version_;
  }
}

}  // namespace tarnbury
