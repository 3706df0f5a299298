/*
 * Finds out whether the pointer is on the interface by asking each canvas in draw order for its
 * topmost hit. The three overloads share one loop and differ only in the point they pass and the
 * test they apply to the hit object; no state is kept between calls.
 */
#include "util/ext/event_system_extension.h"

#include "engine/physics/layers.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {

namespace {
// Each canvas casts like its own ray caster: the first canvas whose topmost hit passes the test answers.
template <class Test>
bool AnyCanvasHit(Engine& engine, Vec2 pointer, Test test) {
  for (Canvas* canvas : engine.Service<UiEvents>().CanvasesInDrawOrder()) {
    // A hit that fails the test does not end the search: a later canvas can still answer true.
    if (auto hit = canvas->Raycast(pointer); hit && hit->object && test(*hit->object)) return true;
  }
  return false;
}
}  // namespace

bool EventSystemExtension::IsPointerOverUIObject(Engine& engine, Vec2 pointer) {
  return AnyCanvasHit(engine, pointer, [](const Object& hit) { return hit.layer() == kUiLayer; });
}

bool EventSystemExtension::IsPointerOverUIObject(Engine& engine) {
  return IsPointerOverUIObject(engine, engine.Service<Input>().mousePosition());
}

bool EventSystemExtension::IsPointerOverUIObject(Engine& engine, const Object& uiObject) {
  // Objects are compared by address, so a hit on a child of `uiObject` does not count.
  return AnyCanvasHit(engine, engine.Service<Input>().mousePosition(),
                      [&](const Object& hit) { return &hit == &uiObject; });
}

}  // namespace tarnbury
