// The three queues of deferred actions, one per update phase: work handed over from any thread, or put off
// by seconds or by turns, runs on the main thread one action per queue per phase.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/base_manager.h"

namespace tarnbury {

class MessageManager : public BaseManager<MessageManager> {
 public:
  using Action = std::function<void()>;

  static constexpr int totalQueueCount = 3;
  static constexpr int updateQueue = 0;
  static constexpr int fixedUpdateQueue = 1;
  static constexpr int lateUpdateQueue = 2;

  MessageManager();
  // A copy starts with empty queues of its own.
  MessageManager(const MessageManager& other);

  // Safe from any thread. A null action or an unknown queue is logged and queues nothing.
  void AddActionToQueue(Action action, int queueId);
  // When the queue reaches it, waits `delay` seconds of real time (pauses and time scale do not slow it),
  // then runs the action.
  void AddActionToQueueWithDelay(Action action, int queueId, float delay);
  // Runs the action after it has passed through the queue `delayCycle` + 1 times.
  void AddActionToQueueWithDelayCycle(Action action, int queueId, int delayCycle);

  // Actions waiting in a queue; 0 for an unknown queue.
  int QueuedCount(int queueId) const;

 protected:
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct Queue {
    // Re-entrant, so that a running action may add to its own queue; the addition waits for a later turn.
    mutable std::recursive_mutex lock;
    std::deque<Action> actions;
  };

  bool Accepts(const Action& action, int queueId) const;
  void RunOne(int queueId);

  std::array<std::unique_ptr<Queue>, totalQueueCount> actionQueues;
};

}  // namespace tarnbury
