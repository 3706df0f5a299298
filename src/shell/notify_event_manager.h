// Dispatch of typed events to ordered listener lists. Its one type is the red-point hint: whether some
// upgrade of a skill category is affordable now.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace tarnbury {

enum class NotifyEventType { RedPoint = 0 };

std::string_view NotifyEventTypeName(NotifyEventType type);

struct EventData {
  EventData(NotifyEventType type, std::map<std::string, std::string, std::less<>> arguments = {},
            std::any sender = {})
      : arguments(std::move(arguments)), type(type), sender(std::move(sender)) {}

  // The argument of that key; empty when there is none.
  std::string Argument(std::string_view key) const;

  // For RedPoint: "SkillCategory" -> the category's name.
  std::map<std::string, std::string, std::less<>> arguments;
  NotifyEventType type;
  // For RedPoint: a bool, true when some skill of the category is affordable.
  std::any sender;
};

class NotifyEventManager : public Singleton<NotifyEventManager> {
 public:
  using Listener = std::function<void(const EventData&)>;

  NotifyEventManager() = default;
  // A copy starts without listeners: they belong to the original's subscribers.
  NotifyEventManager(const NotifyEventManager& other) : Singleton(other) {}

  // Appends the listener and returns a number n that stays its own: RemoveEventListener(type, n - 1)
  // removes this listener, whatever was added or removed in between. The first listeners of a type get
  // 1, 2, 3..., as many as the list then holds.
  int AddEventListener(NotifyEventType type, Listener listener);
  // Removes the listener that AddEventListener answered with index + 1; nothing when it is gone.
  void RemoveEventListener(NotifyEventType type, int index);
  void RemoveAll();
  // Calls the type's listeners in the order they were added. Listeners may add and remove listeners
  // meanwhile: one added is called from the next dispatch, one removed is not called again. A listener that
  // throws ends the dispatch with an error "Error dispatcher event" naming the type, around its own.
  void Dispatcher(const EventData& evt);

  int ListenerCount(NotifyEventType type) const;

 private:
  struct Entry {
    int handle;
    Listener listener;
  };
  struct List {
    std::vector<Entry> entries;
    int lastHandle = 0;
  };
  std::map<NotifyEventType, List> listeners;
};

}  // namespace tarnbury
