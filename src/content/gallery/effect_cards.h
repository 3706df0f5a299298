// The gallery's effect cards: a glowing car and gift box, outlined and tiled sprites, and blurred pictures,
// each seen through a small stage camera drawn into its card.
#pragma once

#include <string>

namespace tarnbury {

class Object;

namespace gallery {

// Makes a card of the page: a title over a body of `height`; returns the body.
using CardMaker = Object& (*)(Object& page, std::string name, std::string title, float height);

void EffectCards(Object& page, CardMaker card);

}  // namespace gallery
}  // namespace tarnbury
