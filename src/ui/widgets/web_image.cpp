/*
 * Awake finds or adds the object's Image and shows the placeholder; Load starts a Fetch routine,
 * which turns the downloaded picture into a sprite and hands it to UpdateSprite. onLoaded is
 * raised after that, so listeners run once the new sprite has been applied.
 */
#include "ui/widgets/web_image.h"

#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "services/web/download_cache.h"
#include "services/web/web_picture.h"

namespace tarnbury {

Image* WebImage::image() const { return image_.TryGet(); }

void WebImage::Awake() {
  Image* own = object().Get<Image>();
  if (!own) own = &object().Add<Image>();
  image_ = *own;
  if (placeholder) own->SetSprite(placeholder);
  if (loadOnAwake) Load();
}

void WebImage::Load(std::string address) {
  url = std::move(address);
  Load();
}

void WebImage::Load() {
  // An empty address leaves the current sprite in place.
  if (url.empty()) return;
  LogInfo("Load image by url: {}", url);
  StartRoutine(Fetch(url));
}

Routine WebImage::Fetch(std::string address) {
  download::Picture picture;
  co_await ZorImageLoader::LoadTexture(
      address, [&](download::Picture loaded) { picture = std::move(loaded); }, nullptr);
  // No error callback is passed, so a picture that is still empty is the only sign of failure;
  // onLoaded is not raised then.
  if (!picture) co_return;
  LogInfo("Image loaded: {}", address);
  auto sprite = std::make_shared<Sprite>();
  // Without graphics the sprite has its size but no texture, and draws as plain colour.
  sprite->texture = TextureOf(*picture);
  sprite->size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
  UpdateSprite(sprite);
  onLoaded.Invoke(sprite);
}

void WebImage::UpdateSprite(std::shared_ptr<const Sprite> sprite) {
  Image* own = image_.TryGet();
  if (!own || !sprite) return;
  own->SetPreserveAspect(preserveAspect);
  if (useNativeSize) RectOf(object()).SetSizeDelta(sprite->size);
  // The sprite is moved away last, because its size is read just above.
  own->SetSprite(std::move(sprite));
}

}  // namespace tarnbury
