// Pictures that follow a global property: ObserverImage shows the sprite the property holds, and
// ObserverImageName the sprite whose resource name it holds; on the object's image, or on its sprite
// renderer when it has no image.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/properties/observer.h"

namespace tarnbury {

struct Sprite;

class ObserverImage : public Observer<std::shared_ptr<const Sprite>> {
 public:
  bool preserveAspect = true;
  void UpdateValue(const std::shared_ptr<const Sprite>& value) override;
};

class ObserverImageName : public Observer<std::string> {
 public:
  // The sprite of a resource name; the interface kit's pictures in the game.
  static inline std::function<std::shared_ptr<const Sprite>(std::string_view name)> loadSprite;
  bool preserveAspect = true;
  void UpdateValue(const std::string& value) override;
};

// Shows `sprite` on the object's image, or on its sprite renderer when it has no image.
void ShowSprite(Object& object, std::shared_ptr<const Sprite> sprite, bool preserveAspect);

}  // namespace tarnbury
