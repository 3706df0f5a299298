// Where a point of the yard falls on the user interface: the main camera's viewport point of a world
// position, and the same point in a rectangle of the canvas centred on its middle.
#pragma once

#include <optional>

#include "engine/base/math.h"

namespace tarnbury {

class Camera;
class Engine;

// The camera drawing the yard to the window: the one tagged "MainCamera", else the first window camera.
Camera* FindMainCamera(Engine& engine);
// The fraction (0..1 across, 0..1 up) of the camera's view at which the world point appears.
std::optional<Vec2> WorldToViewport(const Camera& camera, Vec3 world);
// A viewport point in a rectangle of that size centred on the origin.
inline Vec2 ViewportToCentred(Vec2 viewport, Vec2 size) { return (viewport - Vec2{0.5f}) * size; }

}  // namespace tarnbury
