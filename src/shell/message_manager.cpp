/*
 * Each phase callback takes the front action of its own queue and runs it, so a phase with a long
 * queue works it off over many calls. Every way of adding ends in AddActionToQueue, which appends
 * under that queue's lock. The two delaying forms queue a wrapper instead: one starts a timed
 * routine when its turn comes, the other queues itself again with one turn less.
 */
#include "shell/message_manager.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"

namespace tarnbury {
namespace {

// The action is taken by value so that the suspended routine holds its own copy; the queued
// wrapper it came from is gone by the time the wait ends.
Routine RunAfterRealtime(double seconds, MessageManager::Action action) {
  co_await WaitRealtime(seconds);
  action();
}

}  // namespace

MessageManager::MessageManager() {
  // The other methods dereference these pointers without a check, so each constructor has to fill
  // every slot.
  for (auto& queue : actionQueues) queue = std::make_unique<Queue>();
}

MessageManager::MessageManager(const MessageManager& other) : BaseManager(other) {
  for (auto& queue : actionQueues) queue = std::make_unique<Queue>();
}

bool MessageManager::Accepts(const Action& action, int queueId) const {
  if (!action) {
    LogWarning("[MessageManager] The Action Is Null, Which Will Be Added To Queue{}", queueId);
    return false;
  }
  if (queueId < 0 || queueId >= totalQueueCount) {
    LogError("[MessageManager] Action Will Added To Unknow QueueId: {}", queueId);
    return false;
  }
  return true;
}

void MessageManager::AddActionToQueue(Action action, int queueId) {
  if (!Accepts(action, queueId)) return;
  Queue& queue = *actionQueues[static_cast<std::size_t>(queueId)];
  std::lock_guard hold(queue.lock);
  queue.actions.push_back(std::move(action));
}

void MessageManager::AddActionToQueueWithDelay(Action action, int queueId, float delay) {
  // A wrapper is never null itself, so an empty action has to be caught here, before it is
  // wrapped.
  if (!Accepts(action, queueId)) return;
  AddActionToQueue(
      [this, action = std::move(action), delay] { StartRoutine(RunAfterRealtime(delay, action)); }, queueId);
}

void MessageManager::AddActionToQueueWithDelayCycle(Action action, int queueId, int delayCycle) {
  if (!Accepts(action, queueId)) return;
  if (delayCycle <= 0) {
    AddActionToQueue(std::move(action), queueId);
    return;
  }
  // With `delayCycle` 2, the first turn queues a wrapper for 1, the second queues the bare action,
  // and the third runs it. Each pass joins the back of the queue, behind whatever else waits
  // there.
  AddActionToQueue([this, action = std::move(action), queueId,
                    delayCycle] { AddActionToQueueWithDelayCycle(action, queueId, delayCycle - 1); },
                   queueId);
}

int MessageManager::QueuedCount(int queueId) const {
  if (queueId < 0 || queueId >= totalQueueCount) return 0;
  const Queue& queue = *actionQueues[static_cast<std::size_t>(queueId)];
  std::lock_guard hold(queue.lock);
  return static_cast<int>(queue.actions.size());
}

// Another thread that adds to this queue or counts it waits until the running action returns.
void MessageManager::RunOne(int queueId) {
  Queue& queue = *actionQueues[static_cast<std::size_t>(queueId)];
  // Held while the action runs, so that the queue is taken one action at a time; a failing action leaves the
  // queue unlocked and without it, and its failure is the frame's fault.
  std::lock_guard hold(queue.lock);
  if (queue.actions.empty()) return;
  // Moved out and popped before the call, since the action may append to this same deque while it
  // runs.
  Action action = std::move(queue.actions.front());
  queue.actions.pop_front();
  action();
}

void MessageManager::Update() { RunOne(updateQueue); }
void MessageManager::FixedUpdate() { RunOne(fixedUpdateQueue); }
void MessageManager::LateUpdate() { RunOne(lateUpdateQueue); }

}  // namespace tarnbury
