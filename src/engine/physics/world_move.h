// Moving an object by an offset in the world. An interface element moves through its rectangle, since its
// canvas puts the transform back where the rectangle says whenever it lays out.
#pragma once

#include "engine/base/math.h"

namespace tarnbury {

class Object;

void MoveInWorld(Object& object, Vec3 delta);
// The same, to a world position.
void MoveToWorld(Object& object, Vec3 position);

}  // namespace tarnbury
