#include "engine/physics/world_move.h"

#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

void MoveInWorld(Object& object, Vec3 delta) {
  if (delta == Vec3{0}) return;
  Transform& transform = object.transform();
  Object* parent = object.parent();
  auto* rect = object.Get<RectTransform>();
  if (rect && parent) {
    const Vec3 local = Vec3(parent->transform().worldToLocal() * Vec4(delta, 0));
    rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2{local});
    // The layout would do the same at its next pass; done now, so that queries later in this step see it.
    transform.SetLocalPosition(transform.localPosition() + Vec3{local.x, local.y, 0});
    return;
  }
  transform.SetPosition(transform.position() + delta);
}

void MoveToWorld(Object& object, Vec3 position) {
  MoveInWorld(object, position - object.transform().position());
}

}  // namespace tarnbury
