// The scheduler's ready-made timed calls: delayed, periodic, counted, endless and conditional.
#include <stdexcept>

#include "engine/scene/object.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

CallOwner::CallOwner(const Component* component) : owned_(component != nullptr) {
  if (component) token_ = component->token();
}

CallOwner::CallOwner(const Object* object) : owned_(object != nullptr) {
  if (object) token_ = object->token();
}

// One timed call: its arguments, its owning scheduler and its progress. Every step first asks whether the
// owner is still there, so that no callback reaches a destroyed owner.
class ZorTiming::TimedCall : public ZorEnumerator {
 public:
  bool MoveNext() final {
    if (owner.gone()) return false;
    return Step();
  }
  double Current() const final { return current; }

  ZorTiming* timing = nullptr;
  CallOwner owner;

 protected:
  virtual bool Step() = 0;
  bool Wait(double seconds) {
    current = timing->WaitForSecondsOnInstance(seconds);
    return true;
  }
  double current = 0;
};

namespace {

using Action = ZorTiming::Action;
using Intervals = ZorTiming::Intervals;

void CheckIntervals(const Intervals& intervals) {
  if (intervals.empty()) throw std::invalid_argument("A timed call needs at least one interval");
}

}  // namespace

CoroutineHandle ZorTiming::StartTimedCall(std::shared_ptr<TimedCall> call, Segment timing, Tag tag) {
  call->timing = this;
  return RunCoroutineOnInstance(std::move(call), timing, std::move(tag));
}

CoroutineHandle ZorTiming::CallDelayedOnInstance(double delay, Action action, Segment timing, Tag tag,
                                                 CallOwner owner) {
  if (!action) return CoroutineHandle::Empty();
  class Delayed final : public TimedCall {
   public:
    Delayed(double delay, Action action) : delay_(delay), action_(std::move(action)) {}

   private:
    bool Step() override {
      if (!waited_) {
        waited_ = true;
        return Wait(delay_);
      }
      action_();
      return false;
    }
    double delay_;
    Action action_;
    bool waited_ = false;
  };
  auto call = std::make_shared<Delayed>(delay, std::move(action));
  call->owner = std::move(owner);
  return StartTimedCall(std::move(call), timing, std::move(tag));
}

CoroutineHandle ZorTiming::CallPeriodicallyOnInstance(double duration, Intervals intervals, Action action,
                                                      Action onDone, Segment timing, Tag tag,
                                                      CallOwner owner) {
  if (!action) return CoroutineHandle::Empty();
  CheckIntervals(intervals);
  class Periodic final : public TimedCall {
   public:
    Periodic(double duration, Intervals intervals, Action action, Action onDone)
        : duration_(duration),
          intervals_(std::move(intervals)),
          action_(std::move(action)),
          onDone_(std::move(onDone)) {}

   private:
    bool Step() override {
      if (!started_) {
        started_ = true;
        startTime_ = timing->localTime;
      }
      if (startTime_ + duration_ >= timing->localTime) {
        action_();
        return Wait(intervals_[counter_++ % intervals_.size()]);
      }
      if (onDone_) onDone_();
      return false;
    }
    double duration_;
    Intervals intervals_;
    Action action_, onDone_;
    double startTime_ = 0;
    std::size_t counter_ = 0;
    bool started_ = false;
  };
  auto call =
      std::make_shared<Periodic>(duration, std::move(intervals), std::move(action), std::move(onDone));
  call->owner = std::move(owner);
  return StartTimedCall(std::move(call), timing, std::move(tag));
}

CoroutineHandle ZorTiming::CallAtTimesOnInstance(int times, Intervals intervals, Action action, Action onDone,
                                                 Segment timing, Tag tag, CallOwner owner) {
  if (!action) return CoroutineHandle::Empty();
  CheckIntervals(intervals);
  class Counted final : public TimedCall {
   public:
    Counted(int times, Intervals intervals, Action action, Action onDone)
        : times_(times),
          intervals_(std::move(intervals)),
          action_(std::move(action)),
          onDone_(std::move(onDone)) {}

   private:
    bool Step() override {
      if (counter_ >= times_) {
        if (onDone_) onDone_();
        return false;
      }
      const auto n = static_cast<std::size_t>(counter_++);
      action_();
      return Wait(intervals_[n % intervals_.size()]);
    }
    int times_;
    Intervals intervals_;
    Action action_, onDone_;
    int counter_ = 0;
  };
  auto call = std::make_shared<Counted>(times, std::move(intervals), std::move(action), std::move(onDone));
  call->owner = std::move(owner);
  return StartTimedCall(std::move(call), timing, std::move(tag));
}

CoroutineHandle ZorTiming::CallForeverOnInstance(Intervals intervals, Action action, Segment timing, Tag tag,
                                                 CallOwner owner) {
  if (!action) return CoroutineHandle::Empty();
  CheckIntervals(intervals);
  class Forever final : public TimedCall {
   public:
    Forever(Intervals intervals, Action action)
        : intervals_(std::move(intervals)), action_(std::move(action)) {}

   private:
    bool Step() override {
      action_();
      return Wait(intervals_[counter_++ % intervals_.size()]);
    }
    Intervals intervals_;
    Action action_;
    std::size_t counter_ = 0;
  };
  auto call = std::make_shared<Forever>(std::move(intervals), std::move(action));
  call->owner = std::move(owner);
  return StartTimedCall(std::move(call), timing, std::move(tag));
}

CoroutineHandle ZorTiming::CallUntilOnInstance(Intervals intervals, Predicate func, Segment timing, Tag tag,
                                               CallOwner owner) {
  if (!func) return CoroutineHandle::Empty();
  CheckIntervals(intervals);
  class Until final : public TimedCall {
   public:
    Until(Intervals intervals, Predicate func) : intervals_(std::move(intervals)), func_(std::move(func)) {}

   private:
    bool Step() override {
      if (counter_ > 0 && !continue_) return false;
      continue_ = func_();
      return Wait(intervals_[counter_++ % intervals_.size()]);
    }
    Intervals intervals_;
    Predicate func_;
    std::size_t counter_ = 0;
    bool continue_ = true;
  };
  auto call = std::make_shared<Until>(std::move(intervals), std::move(func));
  call->owner = std::move(owner);
  return StartTimedCall(std::move(call), timing, std::move(tag));
}

// The static forms run on the default instance, which a null action does not create.

CoroutineHandle ZorTiming::CallDelayed(double delay, Action action, Segment segment, Tag tag,
                                       CallOwner owner) {
  if (!action) return CoroutineHandle::Empty();
  return Instance().CallDelayedOnInstance(delay, std::move(action), segment, std::move(tag),
                                          std::move(owner));
}

CoroutineHandle ZorTiming::CallPeriodically(double duration, double interval, Action action, Action onDone,
                                            Segment timing, Tag tag, CallOwner owner) {
  return CallPeriodically(duration, Intervals{interval}, std::move(action), std::move(onDone), timing,
                          std::move(tag), std::move(owner));
}

CoroutineHandle ZorTiming::CallPeriodically(double duration, Intervals intervals, Action action,
                                            Action onDone, Segment timing, Tag tag, CallOwner owner) {
  if (!action) return CoroutineHandle::Empty();
  return Instance().CallPeriodicallyOnInstance(duration, std::move(intervals), std::move(action),
                                               std::move(onDone), timing, std::move(tag), std::move(owner));
}

CoroutineHandle ZorTiming::CallAtTimes(int times, double interval, Action action, Action onDone,
                                       Segment timing, Tag tag, CallOwner owner) {
  return CallAtTimes(times, Intervals{interval}, std::move(action), std::move(onDone), timing, std::move(tag),
                     std::move(owner));
}

CoroutineHandle ZorTiming::CallAtTimes(int times, Intervals intervals, Action action, Action onDone,
                                       Segment timing, Tag tag, CallOwner owner) {
  if (!action) return CoroutineHandle::Empty();
  return Instance().CallAtTimesOnInstance(times, std::move(intervals), std::move(action), std::move(onDone),
                                          timing, std::move(tag), std::move(owner));
}

CoroutineHandle ZorTiming::CallForever(double interval, Action action, Segment timing, Tag tag,
                                       CallOwner owner) {
  return CallForever(Intervals{interval}, std::move(action), timing, std::move(tag), std::move(owner));
}

CoroutineHandle ZorTiming::CallForever(Intervals intervals, Action action, Segment timing, Tag tag,
                                       CallOwner owner) {
  if (!action) return CoroutineHandle::Empty();
  return Instance().CallForeverOnInstance(std::move(intervals), std::move(action), timing, std::move(tag),
                                          std::move(owner));
}

CoroutineHandle ZorTiming::CallUntil(double interval, Predicate func, Segment timing, Tag tag,
                                     CallOwner owner) {
  return CallUntil(Intervals{interval}, std::move(func), timing, std::move(tag), std::move(owner));
}

CoroutineHandle ZorTiming::CallUntil(Intervals intervals, Predicate func, Segment timing, Tag tag,
                                     CallOwner owner) {
  if (!func) return CoroutineHandle::Empty();
  return Instance().CallUntilOnInstance(std::move(intervals), std::move(func), timing, std::move(tag),
                                        std::move(owner));
}

}  // namespace tarnbury
