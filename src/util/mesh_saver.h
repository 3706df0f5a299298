// A component that finds the mesh its object draws, for tools that keep or copy a modelled shape.
#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace tarnbury {

class MeshSaver : public Component {
 public:
  // The mesh of the object's mesh renderer when it has one; else the shared mesh of its skinned renderer,
  // the shape at rest; else nullptr.
  std::shared_ptr<const Mesh> FindMesh() const {
    if (const MeshRenderer* renderer = object().Get<MeshRenderer>(); renderer && renderer->mesh)
      return renderer->mesh;
    const SkinnedMeshRenderer* skinned = object().Get<SkinnedMeshRenderer>();
    return skinned ? skinned->sharedMesh : nullptr;
  }
};

}  // namespace tarnbury
