// The value that names a started routine of the scheduler: its low five bits are the id of the scheduler
// instance that runs it, so that a handle alone finds its instance.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace tarnbury {

class CoroutineHandle {
 public:
  // Keys 0 to 30: scheduler instances use 1 to 15, and key 0 makes lock keys, which never name a routine.
  static constexpr std::uint8_t ReservedSpace = 31;

  constexpr CoroutineHandle() = default;
  // A fresh handle of that key. Handles are never handed out twice (until a key's counter wraps).
  explicit CoroutineHandle(std::uint8_t key);

  static constexpr CoroutineHandle Empty() { return {}; }
  static constexpr CoroutineHandle FromId(std::int32_t id) {
    CoroutineHandle handle;
    handle.id_ = id;
    return handle;
  }

  std::int32_t id() const { return id_; }
  std::uint8_t Key() const { return static_cast<std::uint8_t>(id_ & 31); }
  bool IsValid() const { return Key() != 0; }
  friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
  friend auto operator<=>(CoroutineHandle, CoroutineHandle) = default;

 private:
  std::int32_t id_ = 0;
};

}  // namespace tarnbury

template <>
struct std::hash<tarnbury::CoroutineHandle> {
  std::size_t operator()(tarnbury::CoroutineHandle handle) const noexcept {
    return std::hash<std::int32_t>()(handle.id());
  }
};
