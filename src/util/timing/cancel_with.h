// Routines that end together with scene objects: the wrapper stops stepping the routine as soon as one
// of the objects is destroyed or inactive.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/ref.h"
#include "util/timing/zor_routine.h"

namespace tarnbury {

class Object;

struct ZorTimingExtensionMethods {
  static ZorCoroutine CancelWith(ZorCoroutine coroutine, Object* gameObject);
  static ZorCoroutine CancelWith(ZorCoroutine coroutine, Object* gameObject1, Object* gameObject2);
  static ZorCoroutine CancelWith(ZorCoroutine coroutine, Object* gameObject1, Object* gameObject2,
                                 Object* gameObject3);
};

}  // namespace tarnbury
