/*
 * Awake shows the placeholder and, if loadOnAwake is set, starts a load; Fetch then waits for the
 * picture from ZorImageLoader, makes a texture of it and hands that to the renderer and to
 * onLoaded. A failed load ends quietly: no error callback is given, the picture stays empty, and
 * neither the renderer nor the event is touched.
 */
#include "services/web/web_picture.h"

#include <SDL2/SDL.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "services/web/download_cache.h"

namespace tarnbury {

std::shared_ptr<const Texture> TextureOf(const Bitmap& picture) {
  if (!SDL_GL_GetCurrentContext()) return nullptr;
  return Texture::FromImage(picture);
}

void WebSprite::Awake() {
  SpriteRenderer* renderer = object().Get<SpriteRenderer>();
  if (!renderer) renderer = &object().Add<SpriteRenderer>();
  // Must be set before the placeholder is shown or a load starts, since both reach the renderer
  // only through renderer_.
  renderer_ = *renderer;
  if (placeholder) UpdateSprite(placeholder);
  if (loadOnAwake) Load();
}

void WebSprite::Load() {
  if (url.empty()) return;
  StartRoutine(Fetch(url));
}

// Takes the address by value: the routine outlives the call, and url may change while it waits.
Routine WebSprite::Fetch(std::string address) {
  download::SpritePicture sprite;
  co_await ZorImageLoader::LoadSprite(
      address, [&](const download::SpritePicture& loaded) { sprite = loaded; }, nullptr);
  if (!sprite.picture) co_return;
  std::shared_ptr<const Texture> texture = TextureOf(*sprite.picture);
  if (SpriteRenderer* renderer = renderer_.TryGet()) renderer->pivot = sprite.pivot;
  UpdateSprite(texture);
  onLoaded.Invoke(texture);
}

void WebSprite::UpdateSprite(std::shared_ptr<const Texture> sprite) {
  if (SpriteRenderer* renderer = renderer_.TryGet()) renderer->texture = std::move(sprite);
}

void WebTexture::Awake() {
  if (placeholder) UpdateTexture(placeholder);
  if (loadOnAwake) Load();
}

void WebTexture::Load() {
  if (url.empty()) return;
  StartRoutine(Fetch(url));
}

Routine WebTexture::Fetch(std::string address) {
  download::Picture picture;
  co_await ZorImageLoader::LoadTexture(
      address, [&](download::Picture loaded) { picture = std::move(loaded); }, nullptr);
  if (!picture) co_return;
  std::shared_ptr<const Texture> texture = TextureOf(*picture);
  UpdateTexture(texture);
  // Fires with a null texture when there is no graphics context.
  onLoaded.Invoke(texture);
}

void WebTexture::UpdateTexture(std::shared_ptr<const Texture> texture) {
  // Without graphics there is no texture, and the placeholder stays.
  if (!texture) return;
  if (MeshRenderer* renderer = object().Get<MeshRenderer>())
    renderer->overrides.SetTexture(property::kMainTexture, std::move(texture));
}

}  // namespace tarnbury
