/*
 * Drives real pointer input at a square pad to check listeners bound by event kind and the test
 * for a pointer over the interface. Handlers append to one list, so its content shows both who was
 * called and in what order. The pad needs an image, because a graphic that accepts raycasts is
 * what makes it reachable by the pointer.
 */
#include "engine/widgets/event_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/ui_events.h"
#include "ui_fixture.h"
#include "util/ext/event_system_extension.h"
#include "util/ext/event_trigger_extension.h"

namespace tarnbury {
namespace {

class EventTriggerTest : public testing::UiTest {
 protected:
  Object& Pad() {
    Object& pad = AddUiChild(*safeArea, "Pad");
    RectOf(pad).Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    pad.Add<Image>();
    Frame();
    return pad;
  }
  Vec2 Centre() { return RectOf(*safeArea).LocalToScreen({0, 0}); }
};

TEST_F(EventTriggerTest, EachBoundHandlerHearsOnlyItsOwnKindAndUnbindingLeavesTheEntry) {
  Object& pad = Pad();
  auto& trigger = pad.Add<EventTrigger>();
  std::vector<std::string> heard;
  using Type = EventTriggerType;
  EventTriggerExtension::BindEvent(trigger, Type::BeginDrag,
                                   [&](PointerEvent&) { heard.push_back("begin"); });
  // The id is kept because unbinding needs both the kind and the listener.
  const ListenerId drag =
      EventTriggerExtension::BindEvent(trigger, Type::Drag, [&](PointerEvent&) { heard.push_back("drag"); });
  EventTriggerExtension::BindEvent(trigger, Type::EndDrag, [&](PointerEvent&) { heard.push_back("end"); });
  EventTriggerExtension::BindEvent(trigger, Type::Drag, [&](PointerEvent&) { heard.push_back("drag2"); });
  EXPECT_EQ(trigger.triggers.size(), 3u) << "a second listener of a kind adds no entry";

  UiEvents& ui = engine.Service<UiEvents>();
  const Vec2 at = Centre();
  ui.PointerDown(0, at);
  // The single move of 40 is enough to start the drag and also delivers the first drag event, so
  // both kinds are heard from one call. The pad reaches 200 units from its centre.
  ui.PointerMove(0, at + Vec2{40, 0});
  ui.PointerUp(0, at + Vec2{40, 0});
  // Both drag listeners share an entry and run in the order they were bound.
  EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "drag2", "end"}));

  heard.clear();
  EventTriggerExtension::UnbindEvent(trigger, Type::Drag, drag);
  EventTriggerExtension::UnbindEvent(trigger, Type::Scroll, drag);  // no entry: nothing happens
  ui.PointerDown(0, at);
  ui.PointerMove(0, at + Vec2{40, 0});
  ui.PointerUp(0, at + Vec2{40, 0});
  EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag2", "end"}));
  // The entry outlives the removed listener, and here it still serves the second one.
  EXPECT_EQ(trigger.triggers.size(), 3u);
  // Unbinding a kind that was never bound must not create an entry for it.
  EXPECT_EQ(EventTriggerExtension::FindEntry(trigger, Type::Scroll), nullptr);
}

TEST_F(EventTriggerTest, ThePointerIsOverTheInterfaceOnlyWhereAGraphicTakesIt) {
  Object& pad = Pad();
  EXPECT_TRUE(EventSystemExtension::IsPointerOverUIObject(engine, Centre()));
  EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject(engine, Centre() + Vec2{400, 400}));
  // The pad stays active and in place, so only the raycast flag can change the answer.
  pad.Get<Image>()->raycastTarget = false;
  EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject(engine, Centre()));
}

}  // namespace
}  // namespace tarnbury
