// Named publish-subscribe channels: handlers subscribe to an integer or string message id, and senders post
// a message with an optional content, delivered at once or on the next frame. The scenery listens on Main.
#pragma once

#include <any>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tarnbury {

class Message {
 public:
  using Handler = std::function<void(const std::any&)>;

  // The channel of that name, made on first request. Channels live for the whole run.
  static Message& Get(std::string_view channel);
  // The channel named "Main", the one the game uses.
  static Message& Main();

  // Several handlers on one id are called in the order added. With an owner (a component or object), the
  // handler ends when the owner is destroyed. The answer names the subscription for RemoveListener.
  ListenerId AddListener(int id, Handler handler, const Component* owner = nullptr);
  ListenerId AddListener(std::string_view id, Handler handler, const Component* owner = nullptr);
  template <class E>
  requires std::is_enum_v<E> ListenerId AddListener(E id, Handler handler, const Component* owner = nullptr) {
    return AddListener(static_cast<int>(id), std::move(handler), owner);
  }
  void RemoveListener(int id, ListenerId listener);
  void RemoveListener(std::string_view id, ListenerId listener);
  template <class E>
  requires std::is_enum_v<E>
  void RemoveListener(E id, ListenerId listener) { RemoveListener(static_cast<int>(id), listener); }

  // Safe from any thread when not `rightNow`: the message waits for the next Update of the channel.
  // `rightNow` calls the handlers at once, on the calling thread.
  void SendMessage(int id, std::any content = {}, bool rightNow = false);
  void SendMessage(std::string_view id, std::any content = {}, bool rightNow = false);
  template <class E>
  requires std::is_enum_v<E>
  void SendMessage(E id, std::any content = {}, bool rightNow = false) {
    SendMessage(static_cast<int>(id), std::move(content), rightNow);
  }
  // The same on every channel.
  static void Broadcast(int id, std::any content = {}, bool rightNow = false);
  static void Broadcast(std::string_view id, std::any content = {}, bool rightNow = false);
  template <class E>
  requires std::is_enum_v<E>
  static void Broadcast(E id, std::any content = {}, bool rightNow = false) {
    Broadcast(static_cast<int>(id), std::move(content), rightNow);
  }

  // Delivers what was queued before the call, integer ids first, then string ids; what handlers post
  // meanwhile waits for the next call. Stops when a handler clears the channel.
  void Update();
  // Update of every channel, in the order they were made.
  static void UpdateAll();
  // Drops every handler and queued message.
  void Clear();
  static void ClearAll();

  const std::string& GetChannel() const { return channel; }
  std::string ToString() const { return "Message channel " + channel; }
  bool isClear() const { return isClear_; }

 private:
  explicit Message(std::string name) : channel(std::move(name)) {}
  template <class Id>
  struct Msg {
    Id id;
    std::any content;
  };
  using Handlers = Event<const std::any&>;

  std::string channel;
  std::mutex queueLock1;
  std::vector<Msg<int>> messageQueue1;
  std::mutex queueLock2;
  std::vector<Msg<std::string>> messageQueue2;
  std::map<int, Handlers> dict1;
  std::map<std::string, Handlers, std::less<>> dict2;
  bool isClear_ = false;
  // Counts clears, so that a delivery sees one that happened during it.
  int clears_ = 0;
};

// Delivers the queued messages of every channel once a frame.
class BrellManager : public Component {
 protected:
  void Update() override { Message::UpdateAll(); }
};

}  // namespace tarnbury
