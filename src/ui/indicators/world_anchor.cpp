/*
 * Picks the camera that shows the world and projects world points into its view, for labels that
 * sit on the canvas.
 */
#include "ui/indicators/world_anchor.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {

namespace {
constexpr std::string_view kMainCameraTag = "MainCamera";
}  // namespace

Camera* FindMainCamera(Engine& engine) {
  Renderer* renderer = engine.FindService<Renderer>();
  if (!renderer) return nullptr;
  Camera* first = nullptr;
  for (Camera* camera : renderer->cameras()) {
    // Cameras drawing into pictures (icons, a model in a panel) are no view of the yard.
    if (camera->target) continue;
    if (camera->object().CompareTag(kMainCameraTag)) return camera;
    // Only a fallback: the loop goes on, since a tagged camera may come later in the list.
    if (!first) first = camera;
  }
  return first;
}

std::optional<Vec2> WorldToViewport(const Camera& camera, Vec3 world) {
  const Rect pixels = camera.pixelRect();
  if (pixels.width <= 0 || pixels.height <= 0) return std::nullopt;
  const Vec3 screen = camera.WorldToScreenPoint(world);
  // Not clamped: a point outside the view gives values below 0 or above 1.
  return Vec2{(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height};
}

}  // namespace tarnbury
