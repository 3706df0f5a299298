#include "content/kit/fit_to_screen.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury::kit {

void FitToScreen::Fit() {
  RectTransform* self = object().Get<RectTransform>();
  const Object* parent = object().parent();
  const RectTransform* room = parent ? parent->Get<RectTransform>() : nullptr;
  Object* cardObject = object().Find(card);
  const RectTransform* cardRect = cardObject ? cardObject->Get<RectTransform>() : nullptr;
  if (!self || !room || !cardRect) return;
  const Vec2 space = room->rect().size() - Vec2{2 * margin};
  const Vec2 size = cardRect->rect().size();
  if (space.x <= 0 || space.y <= 0 || size.x <= 0 || size.y <= 0) return;
  const float scale = std::min({1.f, space.x / size.x, space.y / size.y});
  if (scale == scale_) return;
  scale_ = scale;
  // The root grows by as much as its scale shrinks it, so that it still spans its parent exactly.
  const Vec2 grow = room->rect().size() * (1 / scale - 1) / 2.f;
  self->SetOffsetMin(-grow);
  self->SetOffsetMax(grow);
  object().transform().SetLocalScale(Vec3{scale, scale, 1});
}

}  // namespace tarnbury::kit
