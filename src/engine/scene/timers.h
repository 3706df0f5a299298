// Countdowns that call back once or repeatedly, on game or real time. A timer survives its owner's
// deactivation and ends with its owner's destruction.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/life_token.h"

namespace tarnbury {

class Engine;
class Object;
class Component;

struct TimerOptions {
  bool repeat = false;
  // Counts real time: pauses of the game and its time scale do not slow it.
  bool realtime = false;
};

class TimerHandle {
 public:
  TimerHandle() = default;

  // Ended timers answer false, and changes to them do nothing.
  bool active() const;
  bool paused() const;
  void Cancel();
  void Pause();
  void Resume();
  // Keeps the time elapsed; a timer whose new duration has passed fires at the next tick.
  void SetDuration(double seconds);
  double duration() const;
  double elapsed() const;
  double remaining() const;

 private:
  friend class Timers;
  struct State;
  explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class Timers {
 public:
  explicit Timers(Engine& engine) : engine_(&engine) {}

  TimerHandle After(double seconds, std::function<void()> callback, TimerOptions options = {});
  TimerHandle After(const Component* owner, double seconds, std::function<void()> callback,
                    TimerOptions options = {});
  TimerHandle After(const Object* owner, double seconds, std::function<void()> callback,
                    TimerOptions options = {});

  // Advances every timer; called once a frame by the engine.
  void Tick(double gameDelta, double realDelta);
  void CancelAll();
  int count() const { return static_cast<int>(timers_.size()); }

 private:
  TimerHandle Add(Token owner, double seconds, std::function<void()> callback, TimerOptions options);
  Engine* engine_;
  std::vector<std::shared_ptr<TimerHandle::State>> timers_;
};

}  // namespace tarnbury
