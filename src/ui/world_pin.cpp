/*
 * Start looks the target up by path if none was set, and LateUpdate turns its world position into
 * an anchored position on the canvas each frame. When the target, the camera, the rectangle or the
 * viewport point is missing, the last position stays.
 */
#include "ui/world_pin.h"

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/indicators/world_anchor.h"

namespace tarnbury {

void WorldPin::Start() {
  if (!target && !targetPath.empty()) {
    if (Object* found = engine().FindByPath(targetPath)) target = *found;
  }
}

void WorldPin::LateUpdate() {
  Object* point = target.TryGet();
  Camera* camera = FindMainCamera(engine());
  RectTransform* rect = object().Get<RectTransform>();
  if (!point || !camera || !rect) return;
  const auto viewport = WorldToViewport(*camera, point->transform().position() + worldOffset);
  if (!viewport) return;
  // The reference size stands in when no parent has a Canvas.
  Vec2 size = Canvas::kReferenceSize;
  if (const Canvas* canvas = object().GetInParent<Canvas>()) size = canvas->size();
  rect->SetAnchoredPosition(ViewportToCentred(*viewport, size));
}

}  // namespace tarnbury
