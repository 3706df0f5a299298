// A headless engine with one canvas at the reference size, and helpers to build interface objects.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury::testing {

inline constexpr double kFrame = 1.0 / 30;

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    events.SetScreen(UiScreen::Window({1080, 1920}));
    canvas = &MakeCanvas(engine.CreateObject("Canvas"));
  }

  // A child at a fixed size, its centre `position` from the parent's centre.
  Object& Box(Object& parent, std::string name, Vec2 position, Vec2 size) {
    Object& box = AddUiChild(parent, std::move(name));
    RectOf(box).Place(Vec2{0.5f}, position, size);
    return box;
  }
  Object& Panel(Object& parent, std::string name, Vec2 position, Vec2 size) {
    Object& box = Box(parent, std::move(name), position, size);
    box.Add<Image>();
    return box;
  }
  Object& root() { return canvas->object(); }
  Object* HitAt(Vec2 point) { return events.Raycast(point); }

  ManualClock clock;
  Engine engine{&clock};
  UiEvents& events = engine.Service<UiEvents>();
  Canvas* canvas = nullptr;
};

}  // namespace tarnbury::testing
