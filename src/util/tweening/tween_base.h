// The time base of every tween of the tween engine: loops, direction, time scale, update phase, state and
// events, and the step that turns elapsed time into a loop count and a time inside the current loop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/ease.h"
#include "engine/scene/routine.h"

namespace tarnbury {

class TweenProperty;

using ZorEaseType = Ease;
enum class ZorLoopType { RestartFromBeginning = 0, PingPong = 1 };
enum class ZorUpdateType { Update = 0, LateUpdate = 1, FixedUpdate = 2, TimeScaleIndependentUpdate = 3 };

class ZorTweenBase;
using TweenCallback = std::function<void(ZorTweenBase&)>;
using TweenPropertyPtr = std::shared_ptr<TweenProperty>;

class ZorTweenBase : public std::enable_shared_from_this<ZorTweenBase> {
 public:
  enum class State { Running = 0, Paused = 1, Completed = 2, Destroyed = 3 };

  virtual ~ZorTweenBase() = default;
  ZorTweenBase(const ZorTweenBase&) = delete;
  ZorTweenBase& operator=(const ZorTweenBase&) = delete;

  int id = 0;
  float timeScale = 1;
  bool autoRemoveOnComplete = false;
  bool allowEvents = true;

  State state() const { return state_; }
  float duration() const { return duration_; }
  float totalDuration() const { return totalDuration_; }
  ZorUpdateType updateType() const { return updateType_; }
  ZorLoopType loopType() const { return loopType_; }
  int loops() const { return loops_; }
  int completedLoops() const { return completedLoops_; }
  bool reversed() const { return reversed_; }
  float elapsedTime() const { return elapsedTime_; }
  float totalElapsedTime() const { return totalElapsedTime_; }
  bool isLoopingBackOnPingPong() const { return isLoopingBackOnPingPong_; }
  // Whether the last loop ends on the end value: not when the tween runs backwards, has no loop at all, or
  // ping-pongs an even number of times.
  bool EndsOnEndValue() const {
    return !reversed_ && loops_ != 0 && !(loopType_ == ZorLoopType::PingPong && loops_ % 2 == 0);
  }

  // The time step; true when the tween has just completed. `deltaTime` is already scaled by `timeScale`.
  virtual bool Tick(float deltaTime);
  virtual bool IsValid() const = 0;
  virtual bool RemoveTweenProperty(const TweenProperty& property) = 0;
  virtual bool ContainsTweenProperty(const TweenProperty& property) const = 0;
  virtual std::vector<TweenPropertyPtr> AllTweenProperties() const = 0;
  virtual void Destroy() { state_ = State::Destroyed; }
  virtual void Pause() { state_ = State::Paused; }
  virtual void Play() { state_ = State::Running; }
  // Back to the start of the current direction without changing the state.
  virtual void Reset(bool skipDelay = true);
  virtual void Rewind(bool skipDelay = true);
  virtual void Reverse();
  virtual void Complete();
  virtual void GoTo(float time, bool skipDelay = true) = 0;

  void OnInit(TweenCallback callback) { onInit_ = std::move(callback); }
  void OnStart(TweenCallback callback) { onStart_ = std::move(callback); }
  void OnUpdate(TweenCallback callback) { onUpdate_ = std::move(callback); }
  void OnComplete(TweenCallback callback) { onComplete_ = std::move(callback); }
  void OnLoopBegin(TweenCallback callback) { onLoopBegin_ = std::move(callback); }
  void OnLoopEnd(TweenCallback callback) { onLoopEnd_ = std::move(callback); }

  void PlayForward();
  void PlayBackward();
  void Restart(bool skipDelay = true);
  void GoToAndPlay(float time, bool skipDelay = true);
  // Waits a frame at a time until the tween is completed or destroyed.
  Routine WaitForCompletion();

 protected:
  ZorTweenBase() = default;

  virtual void OnInit();
  virtual void OnStart();
  virtual void OnLoopBegin() { Fire(onLoopBegin_); }
  virtual void OnUpdate() { Fire(onUpdate_); }
  virtual void OnLoopEnd() { Fire(onLoopEnd_); }
  virtual void OnComplete() { Fire(onComplete_); }

  void Fire(const TweenCallback& callback);
  bool AtStart() const;
  // The loop count of `time` in the current direction.
  int LoopsAt(float time) const;
  // The time handed to the members or properties: the in-loop time, mirrored on a ping-pong way back.
  float PropertyTime() const { return isLoopingBackOnPingPong_ ? duration_ - elapsedTime_ : elapsedTime_; }
  void SetLoops(int loops);
  // Sets the fields a jump to `time` sets, before the zero step that shows it.
  void JumpTo(float time);

  State state_ = State::Running;
  float duration_ = 0;
  float totalDuration_ = 0;
  ZorUpdateType updateType_ = ZorUpdateType::Update;
  ZorLoopType loopType_ = ZorLoopType::RestartFromBeginning;
  int loops_ = 1;
  int completedLoops_ = 0;
  bool reversed_ = false;
  bool initilized_ = false;
  bool started_ = false;
  bool fireLoopBegin_ = false;
  bool fireLoopEnd_ = false;
  float elapsedTime_ = 0;
  float totalElapsedTime_ = 0;
  bool isLoopingBackOnPingPong_ = false;
  bool didIterateLastFrame_ = false;
  bool didIterateThisFrame_ = false;
  TweenCallback onInit_, onStart_, onUpdate_, onComplete_, onLoopBegin_, onLoopEnd_;

 private:
  void FinishOnLastLoop();
};

}  // namespace tarnbury
