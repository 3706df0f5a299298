// The gallery's card for the skinned mesh renderer: a pennant on a pole, bent by three bones, that waves
// when tapped, and which mesh the mesh lookup finds on it.
#pragma once

namespace tarnbury {
class Object;
}  // namespace tarnbury

namespace tarnbury::gallery {

// Adds the card to `page`.
void PennantCard(Object& page);

}  // namespace tarnbury::gallery
