// The side businesses' meshes, each known by its shape: the car wash's brushes, the repair shop's lift, the
// gas station's pumps, the coffee stand's giant cup and the burger stand's giant burger; the building site
// that stands in their place until they are bought; and the delivery drone.
#pragma once

#include <memory>

#include "engine/motion/animator.h"
#include "engine/render/mesh.h"

namespace tarnbury {

// The five businesses by id - 1, in the order of their unlock skills.
enum class BusinessKind { CarWash = 0, Repair = 1, Gas = 2, Coffee = 3, Burger = 4 };

// Facing +z, standing on y = 0, within about 11 x 10. A deluxe look adds the gilded trim of the first diamond
// upgrade.
Mesh BuildBusinessMesh(BusinessKind kind, bool deluxe);
// The fenced building site of a business not yet bought.
Mesh BuildBusinessSiteMesh();
// The drone's body, without its rotors; and one rotor, spun by its animation.
Mesh BuildDroneMesh(BusinessKind kind);
Mesh BuildRotorMesh();
// The drone's flights: it hovers on its pad, and a kind's boolean sends it out and round until "over".
std::shared_ptr<const AnimatorController> DroneAnimations();
// Where a drone's four rotors sit on its body.
inline constexpr int kDroneRotors = 4;
Vec3 DroneRotorPosition(int rotor);

}  // namespace tarnbury
