// Listening to one kind of pointer event of an event trigger, adding the entry for it when there is none.
#pragma once

#include <utility>

#include "engine/widgets/event_trigger.h"

namespace tarnbury {

struct EventTriggerExtension {
  // The first entry for `type`, or nullptr.
  static EventTrigger::Entry* FindEntry(EventTrigger& self, EventTriggerType type) {
    for (EventTrigger::Entry& entry : self.triggers) {
      if (entry.eventID == type) return &entry;
    }
    return nullptr;
  }
  // The listener's id, for UnbindEvent. A listener owned by a component or object ends with it.
  template <class Owner>
  static ListenerId BindEvent(EventTrigger& self, EventTriggerType type, const Owner* owner,
                              Event<PointerEvent&>::Function action) {
    return EntryFor(self, type).callback.Subscribe(owner, std::move(action));
  }
  static ListenerId BindEvent(EventTrigger& self, EventTriggerType type,
                              Event<PointerEvent&>::Function action) {
    return EntryFor(self, type).callback.Subscribe(std::move(action));
  }
  // The entry stays, empty or not; nothing happens for a type without one.
  static void UnbindEvent(EventTrigger& self, EventTriggerType type, ListenerId listener) {
    if (EventTrigger::Entry* entry = FindEntry(self, type)) entry->callback.Unsubscribe(listener);
  }

 private:
  static EventTrigger::Entry& EntryFor(EventTrigger& self, EventTriggerType type) {
    if (EventTrigger::Entry* entry = FindEntry(self, type)) return *entry;
    self.triggers.push_back({.eventID = type});
    return self.triggers.back();
  }
};

}  // namespace tarnbury
