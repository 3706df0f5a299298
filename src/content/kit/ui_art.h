// The interface's drawn pictures: rounded cards, discs and icons, written as SVG here and turned into
// sprites once per engine, on the graphics device when there is one.
#pragma once

#include <map>
#include <memory>

#include "engine/scene/engine.h"

namespace tarnbury {

struct Sprite;

enum class Art {
  Card,      // a white rounded rectangle, nine-sliced
  Disc,      // a white circle
  Car,       // a car seen from the side, its paint white for tinting
  Showroom,  // a showroom front with an awning
  Close,     // a cross
  Coin,
};

class UiArt : public EngineService {
 public:
  // A card's corner radius, in canvas units.
  static constexpr float kCardRadius = 40;

  explicit UiArt(Engine& engine) : engine_(&engine) {}

  // Without a graphics device the sprite has its size and borders but no texture: layout and hits still
  // work, nothing is drawn.
  std::shared_ptr<const Sprite> Get(Art art);

 private:
  Engine* engine_;
  std::map<Art, std::shared_ptr<const Sprite>> made_;
};

}  // namespace tarnbury
