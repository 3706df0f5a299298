/*
 * Delivers messages, identified by number or by name, to the listeners of a channel, either at
 * once or at its next Update. Channels live in one shared registry, which makes each on first
 * request. Deferred messages wait in two locked queues; Update takes each queue out whole and
 * calls the handlers without holding its lock, numbers before names. Adding or removing listeners
 * and sending at once take no queue lock, so they belong on the thread that runs Update.
 */
#include "shell/message_channel.h"

#include <memory>

#include "core/core_reset.h"

namespace tarnbury {
namespace {

struct Registry {
  // Recursive because the lock is taken again while held: the reset callback locks it and then
  // calls ClearAll, which locks it too.
  std::recursive_mutex lock;
  // Each Message has its own allocation, so the pointers in `list` and the references Get hands
  // out stay good as channels are added.
  std::map<std::string, std::unique_ptr<Message>, std::less<>> handlers;
  // In creation order.
  std::vector<Message*> list;
};

Registry& Channels() {
  static Registry registry;
  // Registers the reset once. It empties the channels but does not destroy them, so a reference
  // kept from Get still works afterwards.
  static const bool resets = [] {
    detail::AddCoreReset([] {
      std::lock_guard hold(Channels().lock);
      Message::ClearAll();
    });
    return true;
  }();
  (void)resets;
  return registry;
}

template <class Map, class Key>
ListenerId Subscribe(Map& map, const Key& id, Message::Handler handler, const Component* owner) {
  auto found = map.find(id);
  // Only subscribing makes an entry; Call just looks one up, so a message nobody has listened for
  // leaves no trace.
  if (found == map.end()) found = map.emplace(typename Map::key_type(id), typename Map::mapped_type()).first;
  return owner ? found->second.Subscribe(owner, std::move(handler))
               : found->second.Subscribe(std::move(handler));
}

template <class Map, class Key>
void Call(Map& map, const Key& id, const std::any& content) {
  const auto found = map.find(id);
  if (found != map.end()) found->second.Invoke(content);
}

}  // namespace

Message& Message::Get(std::string_view channel) {
  Registry& registry = Channels();
  std::lock_guard hold(registry.lock);
  if (const auto found = registry.handlers.find(channel); found != registry.handlers.end()) {
    return *found->second;
  }
  auto made = std::unique_ptr<Message>(new Message(std::string(channel)));
  Message& message = *made;
  registry.handlers.emplace(std::string(channel), std::move(made));
  registry.list.push_back(&message);
  return message;
}

Message& Message::Main() { return Get("Main"); }

ListenerId Message::AddListener(int id, Handler handler, const Component* owner) {
  return Subscribe(dict1, id, std::move(handler), owner);
}

ListenerId Message::AddListener(std::string_view id, Handler handler, const Component* owner) {
  return Subscribe(dict2, id, std::move(handler), owner);
}

void Message::RemoveListener(int id, ListenerId listener) {
  if (const auto found = dict1.find(id); found != dict1.end()) found->second.Unsubscribe(listener);
}

void Message::RemoveListener(std::string_view id, ListenerId listener) {
  if (const auto found = dict2.find(id); found != dict2.end()) found->second.Unsubscribe(listener);
}

void Message::SendMessage(int id, std::any content, bool rightNow) {
  // A message sent at once overtakes those already queued, which wait for Update.
  if (rightNow) {
    Call(dict1, id, content);
    return;
  }
  std::lock_guard hold(queueLock1);
  messageQueue1.push_back({id, std::move(content)});
  isClear_ = false;
}

void Message::SendMessage(std::string_view id, std::any content, bool rightNow) {
  if (rightNow) {
    Call(dict2, id, content);
    return;
  }
  std::lock_guard hold(queueLock2);
  messageQueue2.push_back({std::string(id), std::move(content)});
  isClear_ = false;
}

void Message::Broadcast(int id, std::any content, bool rightNow) {
  Registry& registry = Channels();
  std::lock_guard hold(registry.lock);
  // The content is copied for each channel, not moved, since the next one needs it too.
  for (Message* message : registry.list) message->SendMessage(id, content, rightNow);
}

void Message::Broadcast(std::string_view id, std::any content, bool rightNow) {
  Registry& registry = Channels();
  std::lock_guard hold(registry.lock);
  for (Message* message : registry.list) message->SendMessage(id, content, rightNow);
}

void Message::Update() {
  // Clear cannot reach a batch already swapped out of its queue. Comparing this count before each
  // message drops the rest of the batch once a handler clears the channel.
  const int clearsBefore = clears_;
  std::vector<Msg<int>> ints;
  {
    std::lock_guard hold(queueLock1);
    // A number sent by a handler lands in the emptied queue and waits for the next Update, so
    // handlers that keep sending cannot hold this loop forever.
    ints.swap(messageQueue1);
  }
  for (const auto& message : ints) {
    if (clears_ != clearsBefore) return;
    Call(dict1, message.id, message.content);
  }
  std::vector<Msg<std::string>> strings;
  {
    std::lock_guard hold(queueLock2);
    // Taken only after the numbers have run, so a name sent by one of their handlers still goes
    // out in this Update.
    strings.swap(messageQueue2);
  }
  for (const auto& message : strings) {
    if (clears_ != clearsBefore) return;
    Call(dict2, message.id, message.content);
  }
}

void Message::UpdateAll() {
  Registry& registry = Channels();
  // A handler may make a channel; it is updated from the next call.
  std::vector<Message*> channels;
  {
    std::lock_guard hold(registry.lock);
    channels = registry.list;
  }
  for (Message* message : channels) message->Update();
}

void Message::Clear() {
  {
    std::lock_guard hold(queueLock1);
    messageQueue1.clear();
    // Emptied, not erased: a handler that clears its own channel is still running inside its list.
    for (auto& [id, handlers] : dict1) handlers.Clear();
  }
  {
    std::lock_guard hold(queueLock2);
    messageQueue2.clear();
    for (auto& [id, handlers] : dict2) handlers.Clear();
  }
  isClear_ = true;
  // A count, because isClear_ turns false again if a handler queues a message after clearing, and
  // Update would then miss the clear.
  ++clears_;
}

void Message::ClearAll() {
  Registry& registry = Channels();
  std::lock_guard hold(registry.lock);
  for (Message* message : registry.list) message->Clear();
}

}  // namespace tarnbury
