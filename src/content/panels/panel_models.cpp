#include "content/panels/panel_models.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "content/models/cars/car_icons.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/ui_events.h"
#include "engine/widgets/ui_model.h"

namespace tarnbury {
namespace {

// A turn is drawn once per step of this many degrees and reused.
constexpr float kTurnStep = 6;
constexpr int kTurnSteps = static_cast<int>(360 / kTurnStep);

class PanelModelPainter : public EngineService, public UiModelRenderer {
 public:
  std::shared_ptr<const Texture> RenderModel(const UiModel& view, Vec2i pixels) override {
    const Object* model = view.model.TryGet();
    // Without a graphics context there is nothing to draw into.
    if (!model || SDL_GL_GetCurrentContext() == nullptr) return nullptr;
    Shape& shape = ShapeOf(*model);
    if (!shape.mesh) shape.mesh = std::make_shared<Mesh>(Gather(*model));
    const float yaw = model->transform().eulerAngles().y;
    const int step =
        ((static_cast<int>(std::lround(yaw / kTurnStep)) % kTurnSteps) + kTurnSteps) % kTurnSteps;
    auto& picture = shape.pictures[{step, pixels.x, pixels.y}];
    if (!picture) {
      const Quat turn = Euler(view.viewAngles.x, 0, 0) * Euler(0, view.viewAngles.y + step * kTurnStep, 0);
      picture = Texture::FromImage(DrawMeshView(*shape.mesh, turn, pixels));
    }
    return picture;
  }

 private:
  struct Shape {
    std::shared_ptr<Mesh> mesh;
    std::map<std::tuple<int, int, int>, std::shared_ptr<const Texture>> pictures;
  };

  // The model's meshes in its own space, unturned, each in its renderer's colour.
  static Mesh Gather(const Object& model) {
    Mesh merged;
    const Mat4 toModel = glm::inverse(model.transform().localToWorld());
    for (const MeshRenderer* part : model.GetAllInChildren<MeshRenderer>()) {
      if (!part->mesh || !part->enabled()) continue;
      const Mat4 place = toModel * part->object().transform().localToWorld();
      const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
      const auto first = static_cast<std::uint32_t>(merged.vertices.size());
      for (Vertex v : part->mesh->vertices) {
        v.position = Vec3(place * Vec4(v.position, 1));
        v.normal = glm::normalize(turn * v.normal);
        if (part->color) v.color = PackColor(UnpackColor(v.color) * *part->color);
        merged.vertices.push_back(v);
      }
      for (std::uint32_t index : part->mesh->indices) merged.indices.push_back(first + index);
    }
    return merged;
  }

  // The pictures of a model; those of models that are gone are dropped first, so that a new model made
  // where an old one was never shows the old pictures.
  Shape& ShapeOf(const Object& model) {
    std::erase_if(shapes_, [](const auto& entry) { return !entry.first; });
    for (auto& [ref, shape] : shapes_)
      if (ref.TryGet() == &model) return shape;
    return shapes_.emplace_back(Ref<Object>(const_cast<Object*>(&model)), Shape{}).second;
  }

  std::vector<std::pair<Ref<Object>, Shape>> shapes_;
};

}  // namespace

void InstallPanelModels(Engine& engine) {
  UiEvents& ui = engine.Service<UiEvents>();
  if (ui.modelRenderer() == nullptr) ui.SetModelRenderer(&engine.Service<PanelModelPainter>());
}

}  // namespace tarnbury
