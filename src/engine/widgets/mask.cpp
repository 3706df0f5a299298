/*
 * Finds the shape a mask cuts with: the first enabled graphic on its own object.
 */
#include "engine/widgets/mask.h"

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"

namespace tarnbury {

Graphic* Mask::graphic() const {
  for (Graphic* found : object().GetAll<Graphic>()) {
    if (found->enabled()) return found;
  }
  return nullptr;
}

}  // namespace tarnbury
