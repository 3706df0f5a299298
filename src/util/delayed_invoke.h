// Delayed calls that belong to a component, cancelled together: a spawned item's end of life, and the
// calls an item drops when it goes back to its pool.
#pragma once

#include <functional>

namespace tarnbury {

class Component;

struct DelayedInvoke {
  // Calls `action` after `seconds` of game time, unless the component is destroyed or cancels first.
  static void After(const Component& owner, double seconds, std::function<void()> action);
  static void CancelAll(const Component& owner);
  static int PendingCount(const Component& owner);
};

}  // namespace tarnbury
