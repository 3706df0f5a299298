// A component that finds the mesh its object draws, for tools that keep or copy a modelled shape.
#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace tarnbury {

class MeshSaver : public Component {
 public:
  // The mesh of the object's renderer; nullptr when it has no renderer or the renderer no mesh.
  std::shared_ptr<const Mesh> FindMesh() const {
    const MeshRenderer* renderer = object().Get<MeshRenderer>();
    return renderer ? renderer->mesh : nullptr;
  }
};

}  // namespace tarnbury
