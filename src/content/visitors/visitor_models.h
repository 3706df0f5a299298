// The looks of the lot's visitors: the customers' bus, the cargo plane and the drop container.
#pragma once

#include "engine/render/mesh.h"

namespace tarnbury::visitors {

// Facing +z, standing on y = 0.
Mesh BusMesh();
// Flying towards -z.
Mesh AircraftMesh();
// A flying saucer, centred on its origin.
Mesh UfoMesh();
// The saucer's tractor beam: a pale cone from the saucer down to the ground.
Mesh BeamMesh();
// A shipping container that holds one car, standing on y = 0.
Mesh ContainerMesh();

}  // namespace tarnbury::visitors
