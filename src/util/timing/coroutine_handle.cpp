#include "util/timing/coroutine_handle.h"

namespace tarnbury {

namespace {
// One counter per key, process-wide and never reset. Key 0's starts at 32, so that no lock key is 0.
std::array<std::uint32_t, CoroutineHandle::ReservedSpace> MakeCounters() {
  std::array<std::uint32_t, CoroutineHandle::ReservedSpace> counters{};
  counters[0] = 32;
  return counters;
}
std::array<std::uint32_t, CoroutineHandle::ReservedSpace> nextIndex = MakeCounters();
}  // namespace

CoroutineHandle::CoroutineHandle(std::uint8_t key) {
  if (key > ReservedSpace) key = static_cast<std::uint8_t>(key - ReservedSpace);
  std::uint32_t& counter = nextIndex.at(key);
  id_ = static_cast<std::int32_t>(counter + key);
  counter += 32;
}

}  // namespace tarnbury
