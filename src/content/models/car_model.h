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
  // Where the cabin stands along the body: its rear foot and the rear of its roof, measured from the tail,
  // and the front of its roof from the middle. A set-back foot leaves a boot; a low foot far back with a
  // short roof gives a fastback.
  float cabinRear = 0.9f;
  float roofRear = 1.6f;
  float roofFront = -0.1f;
  bool stripe = false;
  bool spoiler = false;
};

// How much of a model to build: all of it, or a stand-in for a view where a unit is a few pixels, with
// fewer sides to the wheels, plain bumpers and no undersides.
enum class ModelDetail { Near, Far };

// Facing +z, standing on y = 0.
Mesh BuildCarMesh(const CarLook& look, ModelDetail detail = ModelDetail::Near);

// Below this many pixels to a world unit a car draws its far stand-in.
inline constexpr float kCarFarPixels = 16;

}  // namespace tarnbury
