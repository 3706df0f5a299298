// Hands each pointer event that reaches its object to the listeners of that event's entry, so that code can
// listen to a control's presses, drags and wheel without a component of its own.
#pragma once

#include <deque>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Scroll = 7,
  BeginDrag = 13,
  EndDrag = 14,
};

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public ScrollHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<PointerEvent&> callback;
  };
  // A deque, so that an entry found stays where it is while others are added.
  std::deque<Entry> triggers;

  void OnPointerEnter(PointerEvent& event) override { Raise(EventTriggerType::PointerEnter, event); }
  void OnPointerExit(PointerEvent& event) override { Raise(EventTriggerType::PointerExit, event); }
  void OnPointerDown(PointerEvent& event) override { Raise(EventTriggerType::PointerDown, event); }
  void OnPointerUp(PointerEvent& event) override { Raise(EventTriggerType::PointerUp, event); }
  void OnPointerClick(PointerEvent& event) override { Raise(EventTriggerType::PointerClick, event); }
  void OnBeginDrag(PointerEvent& event) override { Raise(EventTriggerType::BeginDrag, event); }
  void OnDrag(PointerEvent& event) override { Raise(EventTriggerType::Drag, event); }
  void OnEndDrag(PointerEvent& event) override { Raise(EventTriggerType::EndDrag, event); }
  void OnScroll(PointerEvent& event) override { Raise(EventTriggerType::Scroll, event); }

 private:
  void Raise(EventTriggerType type, PointerEvent& event) {
    for (Entry& entry : triggers) {
      if (entry.eventID == type) entry.callback.Invoke(event);
    }
  }
};

}  // namespace tarnbury
