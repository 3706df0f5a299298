/*
 * Asks the attached renderer each frame for a picture of the model at the graphic's size on screen
 * and draws it as one textured quad.
 */
#include "engine/widgets/ui_model.h"

#include "engine/scene/engine.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {

Vec2i UiModel::pixelSize() const {
  RectTransform* own = rectTransform();
  if (!own) return {0, 0};
  const Rect screen = own->ScreenRect();
  return {CeilToInt(screen.width), CeilToInt(screen.height)};
}

void UiModel::LateUpdate() {
  UiModelRenderer* renderer = engine().Service<UiEvents>().modelRenderer();
  const Vec2i pixels = pixelSize();
  std::shared_ptr<const Texture> drawn;
  if (renderer && model && pixels.x > 0 && pixels.y > 0) drawn = renderer->RenderModel(*this, pixels);
  // The same texture with new pixels needs no new quad; a null result drops the old picture.
  if (drawn != texture_) {
    texture_ = std::move(drawn);
    SetVerticesDirty();
  }
}

void UiModel::Emit(GraphicSink& sink) const {
  RectTransform* own = rectTransform();
  if (own && texture_) sink.Quad(UiMaterial::Texture, texture_, own->rect(), drawColor());
}

}  // namespace tarnbury
