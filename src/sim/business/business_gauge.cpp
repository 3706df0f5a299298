/*
 * Each frame projects the building's position plus offset into the viewport and puts the gauge
 * there in canvas coordinates. Start moves it under the canvas before the first placement, since
 * LateUpdate takes the size from the parent's Canvas.
 */
#include "sim/business/business_gauge.h"

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/indicators/world_anchor.h"

namespace tarnbury {

void BusinessGauge::Start() {
  // The gauge lives on the canvas, first among its children so that every panel covers it.
  if (Object* canvas = engine().FindByPath("Canvas")) {
    object().SetParent(canvas);
    object().SetAsFirstSibling();
  }
  LateUpdate();
}

void BusinessGauge::LateUpdate() {
  Object* followed = building.TryGet();
  // The gauge goes with its building.
  if (!followed) {
    Destroy(object());
    return;
  }
  Camera* camera = FindMainCamera(engine());
  if (!camera) return;
  const auto viewport = WorldToViewport(*camera, followed->transform().position() + offset);
  // With no viewport position the gauge stays where it was.
  if (!viewport) return;
  Vec2 size = Canvas::kReferenceSize;
  if (const Object* parent = object().parent()) {
    if (const Canvas* canvas = parent->Get<Canvas>()) size = canvas->size();
  }
  if (auto* rect = object().Get<RectTransform>())
    rect->SetAnchoredPosition(ViewportToCentred(*viewport, size));
}

}  // namespace tarnbury
