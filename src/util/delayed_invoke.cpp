/*
 * A static map lists the timer handles each owner has started, so that they can be counted or
 * cancelled together. The timers themselves run on the owner's engine.
 */
#include "util/delayed_invoke.h"

#include <unordered_map>
#include <vector>

#include "engine/scene/engine.h"

namespace tarnbury {

namespace {
// Keyed by the owner's life token, which outlives neither the owner's calls nor its handles here.
std::unordered_map<const LifeToken*, std::vector<TimerHandle>>& Pending() {
  static std::unordered_map<const LifeToken*, std::vector<TimerHandle>> pending;
  return pending;
}

// Drops handles that are no longer active, then owners with none left. After calls it for all
// owners, so finished timers don't pile up.
void Prune() {
  auto& pending = Pending();
  for (auto it = pending.begin(); it != pending.end();) {
    std::erase_if(it->second, [](const TimerHandle& handle) { return !handle.active(); });
    it = it->second.empty() ? pending.erase(it) : std::next(it);
  }
}
}  // namespace

void DelayedInvoke::After(const Component& owner, double seconds, std::function<void()> action) {
  Prune();
  TimerHandle handle = owner.engine().timers().After(&owner, seconds, std::move(action));
  Pending()[owner.token().get()].push_back(std::move(handle));
}

void DelayedInvoke::CancelAll(const Component& owner) {
  auto found = Pending().find(owner.token().get());
  if (found == Pending().end()) return;
  // The handles are taken out and the entry erased before any Cancel, so the loop doesn't depend
  // on the map staying unchanged.
  std::vector<TimerHandle> handles = std::move(found->second);
  Pending().erase(found);
  for (TimerHandle& handle : handles) handle.Cancel();
}

int DelayedInvoke::PendingCount(const Component& owner) {
  auto found = Pending().find(owner.token().get());
  if (found == Pending().end()) return 0;
  int count = 0;
  // Handles of finished timers stay listed until the next Prune, so only active ones count.
  for (const TimerHandle& handle : found->second) count += handle.active() ? 1 : 0;
  return count;
}

}  // namespace tarnbury
