// The mesh renderer component: draws a mesh with a material at its object's pose.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace tarnbury {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;
  // When not empty, stands in for `material`: entry i draws sub-mesh i, and entries past the mesh's last
  // sub-mesh draw the whole mesh once more over it (a highlight laid over the object).
  std::vector<std::shared_ptr<const Material>> materials;
  // Multiplies the material's colour for this renderer alone.
  std::optional<Color> color;
  // Other properties for this renderer alone. A static renderer with overrides is drawn apart, unmerged.
  MaterialProperties overrides;
  // A plainer stand-in for `mesh`, drawn while one world unit covers fewer than `farPixels` pixels of the
  // view, where the extra detail would not show; a static renderer always merges `mesh`.
  std::shared_ptr<const Mesh> farMesh;
  float farPixels = 0;
  bool castShadows = true;
  // Scenery that never moves: merged with its neighbours into one mesh per chunk, and culled by chunk.
  // Its pose, mesh and colour are read when the renderer merges; call Renderer::RebuildStatics after
  // changing them.
  bool isStatic = false;

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}
  MeshRenderer(const MeshRenderer&) = default;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tarnbury
