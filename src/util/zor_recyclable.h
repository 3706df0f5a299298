// An item that puts itself away: spawners call Recycle when its lifetime ends.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "util/delayed_invoke.h"

namespace tarnbury {

class ZorRecyclable : public Component {
 public:
  // Drops its pending delayed calls and deactivates its object, which frees it in its pool.
  virtual void Recycle() {
    DelayedInvoke::CancelAll(*this);
    object().SetActive(false);
  }
};

}  // namespace tarnbury
