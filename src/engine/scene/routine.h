// Resumable routines: C++ coroutines that wait for time, real time, a condition, the next frame, the end of
// the frame or another routine, stepped once a frame by whoever runs them.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace tarnbury {

// Names a started routine; 0 is none.
using RoutineHandle = std::uint32_t;

// Which pass steps a routine: the one after the updates, or the one at the end of the frame.
enum class RoutinePass { Update, EndOfFrame };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Waiting {
    enum class Kind : std::uint8_t {
      Nothing,
      GameTime,
      RealTime,
      Until,
      While,
      NextFrame,
      EndOfFrame,
      Child
    };
    Kind kind = Kind::Nothing;
    double until = 0;
    long frame = 0;
    std::function<bool()> condition;
    Handle child;
  };

  struct promise_type {
    Waiting waiting;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // The exception that ended the routine, if one did.
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }

  // Resumes the routine if what it waits for has come in this pass. True while it has more to do.
  bool Step(RoutinePass pass = RoutinePass::Update);

  struct ChildAwaiter;
  friend ChildAwaiter operator co_await(Routine&& routine);

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  static bool StepHandle(Handle handle, RoutinePass pass);

  Handle handle_;
};

// Awaiting a routine runs its first step at once and resumes the caller when it ends; an exception that ends
// it comes out of the co_await.
struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready();
  template <class P>
  void await_suspend(std::coroutine_handle<P> parent) {
    parent.promise().waiting = {.kind = Waiting::Kind::Child, .child = child.handle_};
  }
  void await_resume();
};

inline Routine::ChildAwaiter operator co_await(Routine&& routine) { return {std::move(routine)}; }

namespace detail {
double RoutineGameTime();
double RoutineRealTime();
long RoutineFrame();

struct WaitAwaiter {
  Routine::Waiting waiting;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> routine) {
    waiting.frame = RoutineFrame();
    routine.promise().waiting = std::move(waiting);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time, and at least until the next frame.
inline detail::WaitAwaiter Wait(double seconds) {
  return {{.kind = Routine::Waiting::Kind::GameTime, .until = detail::RoutineGameTime() + seconds}};
}
// The same on the real clock, which time scale and pauses do not touch.
inline detail::WaitAwaiter WaitRealtime(double seconds) {
  return {{.kind = Routine::Waiting::Kind::RealTime, .until = detail::RoutineRealTime() + seconds}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{.kind = Routine::Waiting::Kind::Until, .condition = std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {{.kind = Routine::Waiting::Kind::While, .condition = std::move(condition)}};
}
inline detail::WaitAwaiter NextFrame() { return {{.kind = Routine::Waiting::Kind::NextFrame}}; }
// Resumes in this frame's end pass, after every update.
inline detail::WaitAwaiter EndOfFrame() { return {{.kind = Routine::Waiting::Kind::EndOfFrame}}; }

}  // namespace tarnbury
