/*
 * Hands a picture, given directly or by resource name, to whichever component draws the object.
 * Both observers end in ShowSprite, which does nothing when neither component is present.
 */
#include "ui/widgets/observer_image.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"

namespace tarnbury {

void ShowSprite(Object& object, std::shared_ptr<const Sprite> sprite, bool preserveAspect) {
  if (Image* image = object.Get<Image>()) {
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(preserveAspect);
  } else if (SpriteRenderer* renderer = object.Get<SpriteRenderer>()) {
    renderer->texture = sprite ? sprite->texture : nullptr;
  }
}

void ObserverImage::UpdateValue(const std::shared_ptr<const Sprite>& value) {
  ShowSprite(object(), value, preserveAspect);
}

void ObserverImageName::UpdateValue(const std::string& value) {
  // An empty name or an unset loader passes a null sprite.
  ShowSprite(object(), loadSprite && !value.empty() ? loadSprite(value) : nullptr, preserveAspect);
}

}  // namespace tarnbury
