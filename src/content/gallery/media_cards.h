// The gallery's cards for pictures and offers: a video and a web picture at work, pictures that follow a
// property, the offline earnings, the rating and update asks, and the energy drink pick-up.
#pragma once

namespace tarnbury {

class Object;

namespace gallery {

void MediaCard(Object& page);
void OffersCard(Object& page);
void EnergyDrinkCard(Object& page);

}  // namespace gallery
}  // namespace tarnbury
