// A picture from the network on a sprite renderer in the world: WebSprite loads its address through the image
// cache and shows it, keeping its placeholder until then.
#pragma once

#include <memory>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class SpriteRenderer;
class Texture;

class WebSprite : public Component {
 public:
  std::string url;
  bool loadOnAwake = true;
  std::shared_ptr<const Texture> placeholder;
  Event<std::shared_ptr<const Texture>> onLoaded;

  void Load();
  void UpdateSprite(std::shared_ptr<const Texture> sprite);
  SpriteRenderer* spriteRenderer() const { return renderer_.TryGet(); }

 protected:
  void Awake() override;

 private:
  Routine Fetch(std::string address);
  Ref<SpriteRenderer> renderer_;
};

// A texture for a downloaded picture; nothing without a graphics context (a run that draws nothing).
std::shared_ptr<const Texture> TextureOf(const Bitmap& picture);

}  // namespace tarnbury
