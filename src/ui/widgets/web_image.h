// A picture on the interface from the network: loaded through the image cache into the object's image,
// which shows its placeholder until then and keeps it when the download fails.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Image;
struct Sprite;

class WebImage : public Component {
 public:
  std::string url;
  bool loadOnAwake = true;
  std::shared_ptr<const Sprite> placeholder;
  bool preserveAspect = false;
  // Sizes the image to the picture's own pixels.
  bool useNativeSize = false;
  Event<std::shared_ptr<const Sprite>> onLoaded;

  void Load();
  void Load(std::string address);
  void UpdateSprite(std::shared_ptr<const Sprite> sprite);
  Image* image() const;

 protected:
  void Awake() override;

 private:
  Routine Fetch(std::string address);
  Ref<Image> image_;
};

}  // namespace tarnbury
