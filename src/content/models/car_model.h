// The cars' meshes: a body lofted from a side profile, a glass cabin, wheel arches, hubbed wheels, lights
// and bumpers, in the proportions and paint of one model.
#pragma once

#include "engine/base/color.h"
#include "engine/render/mesh.h"

namespace tarnbury {

struct CarLook {
  Color paint;
  // Bumper to bumper and across the body, in world units; the wheels stand a little outside the width.
  float length = 8.6f;
  float width = 3.9f;
  // Sill to roof of the cabin, above the body.
  float cabinHeight = 1.1f;
  bool stripe = false;
  bool spoiler = false;
};

// Facing +z, standing on y = 0.
Mesh BuildCarMesh(const CarLook& look);

}  // namespace tarnbury
