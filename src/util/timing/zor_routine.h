// What the scheduler steps: an enumerator of time points, written by hand or as a C++ coroutine that
// co_yields the time at which it wants its next step.
#pragma once

#include <coroutine>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

namespace tarnbury {

// One step runs the routine up to its next yield and tells whether it goes on; `Current` is the time point
// last yielded on its segment's time line (0 before the first step). NaN asks to be stepped again at once.
class ZorEnumerator {
 public:
  virtual ~ZorEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual double Current() const = 0;
};

// Routines are held by reference: the scheduler and the wrappers that wait on a routine share it.
using ZorCoroutine = std::shared_ptr<ZorEnumerator>;

// The return type of a coroutine the scheduler can run:
//
//   ZorRoutine Blink(Ref<Lamp> lamp) {
//     while (lamp) {
//       lamp->Toggle();
//       co_yield ZorTiming::WaitForSeconds(0.5);
//     }
//   }
//   ZorTiming::RunCoroutine(Blink(lamp));
//
// An exception that leaves the body comes out of the step that ran it.
class ZorRoutine final : public ZorEnumerator {
 public:
  struct promise_type {
    double current = 0;
    std::exception_ptr error;

    ZorRoutine get_return_object() { return ZorRoutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(double time) noexcept {
      current = time;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  ZorRoutine(ZorRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ZorRoutine& operator=(ZorRoutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~ZorRoutine() override {
    if (handle_) handle_.destroy();
  }

  // Handed to the scheduler, which holds routines by reference.
  operator ZorCoroutine() && { return std::make_shared<ZorRoutine>(std::move(*this)); }

  bool MoveNext() override {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
    return !handle_.done();
  }
  double Current() const override { return handle_ ? handle_.promise().current : 0; }

 private:
  explicit ZorRoutine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace tarnbury
