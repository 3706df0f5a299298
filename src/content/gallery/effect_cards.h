// The gallery's effect cards: a glowing car and gift box, outlined and tiled sprites, and blurred pictures,
// each seen through a small stage camera drawn into its card.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace tarnbury {

class Camera;
class Object;

namespace gallery {

// A small world far from the lot, on a layer that only its camera draws, shown in a picture placed in
// `body`; `index` keeps the stages apart. Once its objects are built under `root`, ShowOnStage puts them on
// that layer.
struct Stage {
  Object* root;
  Camera* camera;
};
Stage MakeStage(Object& body, int index, Vec2 at, Vec2 size);
void ShowOnStage(Object& root);
// A stage looking down at a straight road across a lawn, along x, as the lot's camera looks at the lot.
Stage RoadStage(Object& body, int index, Vec2 at, Vec2 size);

// Makes a card of the page: a title over a body of `height`; returns the body.
using CardMaker = Object& (*)(Object& page, std::string name, std::string title, float height);

void EffectCards(Object& page, CardMaker card);

}  // namespace gallery
}  // namespace tarnbury
