// Builds the lot into a scene from its plan: the ground, the six areas with their floors, showrooms and
// building sites, the props, the named paths, the walkable ground, the camera and its drag catcher.
#pragma once

namespace tarnbury {

class Builder;
class Scene;

namespace lot {

// Names the layers of the lot's tap targets; safe to call more than once.
void NameLayers();
void BuildLot(Scene& scene, Builder& builder);

}  // namespace lot
}  // namespace tarnbury
