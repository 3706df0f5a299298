// The gallery's cards for bodies and the behaviours built on them: crates falling in a small 3D yard, drag
// and drop with a halo that follows what is dragged and a hopping star, and the button that opens the 2D
// playground.
#pragma once

namespace tarnbury {

class Object;
class Scene;

namespace gallery {

// Each fills the body of a card the page made.
void CratesCard(Object& body, Scene& scene);
void DragAndDropCard(Object& body);
void PlaygroundCard(Object& body);

}  // namespace gallery
}  // namespace tarnbury
