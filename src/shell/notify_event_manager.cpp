/*
 * Keeps an ordered listener list for each event type and calls through it on dispatch. Handles
 * rise within a type and are what removal and dispatch go by, so positions in the list may shift
 * freely. Dispatcher walks a copy of the list but asks the live one before each call, which lets
 * listeners add and remove while it runs.
 */
#include "shell/notify_event_manager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

namespace tarnbury {

std::string_view NotifyEventTypeName(NotifyEventType type) {
  switch (type) {
    case NotifyEventType::RedPoint:
      return "RedPoint";
  }
  return "Unknown";
}

std::string EventData::Argument(std::string_view key) const {
  const auto found = arguments.find(key);
  return found == arguments.end() ? std::string() : found->second;
}

int NotifyEventManager::AddEventListener(NotifyEventType type, Listener listener) {
  List& list = listeners[type];
  const int handle = ++list.lastHandle;
  list.entries.push_back({handle, std::move(listener)});
  return handle;
}

void NotifyEventManager::RemoveEventListener(NotifyEventType type, int index) {
  const auto found = listeners.find(type);
  if (found == listeners.end()) return;
  // `index` is the handle less one: index 0 removes the listener with handle 1.
  std::erase_if(found->second.entries, [&](const Entry& entry) { return entry.handle == index + 1; });
}

void NotifyEventManager::RemoveAll() {
  // Only the entries go. lastHandle stays, so an old handle cannot come to name a newer listener:
  // after three listeners and a RemoveAll, the next one gets 4.
  for (auto& [type, list] : listeners) list.entries.clear();
}

int NotifyEventManager::ListenerCount(NotifyEventType type) const {
  const auto found = listeners.find(type);
  return found == listeners.end() ? 0 : static_cast<int>(found->second.entries.size());
}

void NotifyEventManager::Dispatcher(const EventData& evt) {
  const auto found = listeners.find(evt.type);
  if (found == listeners.end()) return;
  // A snapshot, so that listeners may change the list; each is looked up again before it is called.
  const std::vector<Entry> snapshot = found->second.entries;
  for (const Entry& entry : snapshot) {
    // Read again on each pass, because the listener just called may have changed it.
    const auto& live = listeners[evt.type].entries;
    const bool stillListening =
        std::ranges::any_of(live, [&](const Entry& other) { return other.handle == entry.handle; });
    if (!stillListening) continue;
    try {
      entry.listener(evt);
    } catch (const std::exception& error) {
      // The listener's own exception stays nested inside the new one; something thrown that is not
      // a std::exception passes through unwrapped.
      std::throw_with_nested(std::runtime_error(
          fmt::format("Error dispatcher event{}:{} ", NotifyEventTypeName(evt.type), error.what())));
    }
  }
}

}  // namespace tarnbury
