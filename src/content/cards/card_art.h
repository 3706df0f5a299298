// The pictures of the sixteen cards, each drawn for what its bonus does, and the card box.
#pragma once

#include <memory>

#include "engine/widgets/image.h"

namespace tarnbury::cards {

// The picture of card `id` (1 to 16); the first card's for any other id.
std::shared_ptr<const Sprite> CardPicture(int id);
// The card's back, shown while it is not owned.
std::shared_ptr<const Sprite> CardBack();
// A closed card box and its lid, in the colours of box `kind` (0 advert, 1 diamond, 2 coin, 3 big).
std::shared_ptr<const Sprite> BoxBody(int kind);
std::shared_ptr<const Sprite> BoxLid(int kind);
// Draws all of the above on a thread of its own and keeps them packed, to become textures whenever they are
// shown, so that the cards panel opens without drawing two dozen pictures. A texture lives while something
// shows it. Once is enough; later calls do nothing.
void PrepareArt();

}  // namespace tarnbury::cards
