// A picture from the network in the world: WebSprite on a sprite renderer and WebTexture on a mesh renderer
// load their address through the image cache and show it, keeping their placeholder until then.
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

// The same on a mesh renderer: the picture becomes the main texture of that renderer alone, so the shared
// material of its neighbours is left as it is.
class WebTexture : public Component {
 public:
  std::string url;
  bool loadOnAwake = true;
  std::shared_ptr<const Texture> placeholder;
  Event<std::shared_ptr<const Texture>> onLoaded;

  void Load();
  void UpdateTexture(std::shared_ptr<const Texture> texture);

 protected:
  void Awake() override;

 private:
  Routine Fetch(std::string address);
};

// A texture for a downloaded picture; nothing without a graphics context (a run that draws nothing).
std::shared_ptr<const Texture> TextureOf(const Bitmap& picture);

}  // namespace tarnbury
