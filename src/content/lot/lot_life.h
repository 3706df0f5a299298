// Brings the lot to life: puts the cars, the booth's buyer, the tap router, the toll station and the people
// into the game scene, and fills the hooks through which the game's parts ask one another.
#pragma once

namespace tarnbury {

class Builder;
class Scene;

namespace lot {

// Called by the game scene's builder once the lot is built; every hook of the running game is filled here.
void WireLot(Scene& scene, Builder& builder);

}  // namespace lot
}  // namespace tarnbury
