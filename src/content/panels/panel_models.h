// Draws the models that stand inside panels (the area's turning car, the car photo's stand): each is drawn
// from its meshes in a picture of the panel rectangle's size, one picture per few degrees of its turn.
#pragma once

namespace tarnbury {

class Engine;

// Makes the painter the interface's model renderer unless one is set; safe to call more than once.
void InstallPanelModels(Engine& engine);

}  // namespace tarnbury
