// The routine scheduler: steps the game's resumable routines in four segments (per frame, per fixed step,
// after the updates, and a slow pass on real time), each on its own time line, and offers the timed calls
// built on them. The default instance lives on a scene object named "ZorTiming" that its first use makes.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/life_token.h"
#include "util/timing/coroutine_handle.h"
#include "util/timing/zor_routine.h"

namespace tarnbury {

class Object;
struct SceneLoad;

enum class Segment : std::int32_t {
  Invalid = -1,
  Update = 0,
  FixedUpdate = 1,
  LateUpdate = 2,
  SlowUpdate = 3
};

// Detail of profiler labels; the scheduler emits none, so it changes nothing.
enum class DebugInfoType { None = 0, SeperateCoroutines = 1, SeperateTags = 2 };

// The owner of a timed call: when it is destroyed the call ends without calling back again.
class CallOwner {
 public:
  CallOwner() = default;
  CallOwner(const Component* component);
  CallOwner(const Object* object);
  bool gone() const { return owned_ && !(token_ && token_->target); }

 private:
  Token token_;
  bool owned_ = false;
};

// A wait on something outside the scheduler: a download, or any condition that says when to stop waiting.
struct WebRequestWait {
  std::function<bool()> isDone;
};
struct CustomWait {
  std::function<bool()> keepWaiting;
};

class ZorTiming : public Component {
 public:
  struct ProcessIndex {
    Segment seg = Segment::Invalid;
    std::int32_t idx = 0;
    bool operator==(const ProcessIndex&) const = default;
  };
  struct ProcessIndexHash {
    std::size_t operator()(const ProcessIndex& index) const noexcept {
      const auto seg = static_cast<std::uint32_t>(static_cast<std::int32_t>(index.seg) - 2);
      return seg * 715827882u + static_cast<std::uint32_t>(index.idx);
    }
  };

  using ReplacementHook = std::function<ZorCoroutine(ZorCoroutine, CoroutineHandle)>;
  using Action = std::function<void()>;
  using Predicate = std::function<bool()>;
  using Intervals = std::vector<double>;
  using Tag = std::optional<std::string>;

  static constexpr double WaitForOneFrame = 0;
  static constexpr int FramesUntilMaintenance = 64;
  static constexpr int ProcessArrayChunkSize = 64;
  static constexpr int InitialBufferSizeLarge = 256;
  static constexpr int InitialBufferSizeMedium = 64;
  static constexpr int InitialBufferSizeSmall = 8;
  static constexpr int kMaxInstances = 15;

  ZorTiming() = default;
  // A scheduler's slots belong to it alone: copying a subtree does not copy it.
  ZorTiming(const ZorTiming&) = delete;
  ~ZorTiming() override;

  // Least real time between two slow passes.
  double TimeBetweenSlowUpdateCalls = 1.0 / 7;
  DebugInfoType ProfilerDebugAmount = DebugInfoType::None;
  // Occupied slots per segment as counted by the last maintenance; for display.
  int UpdateCoroutines = 0, FixedUpdateCoroutines = 0, LateUpdateCoroutines = 0, SlowUpdateCoroutines = 0;
  // The time line value and time step of the segment being processed now.
  double localTime = 0;
  double deltaTime = 0;

  // Instances.
  static ZorTiming& Instance();
  static void SetInstance(ZorTiming* instance) { instance_ = instance; }
  static ZorTiming* GetInstance(std::uint8_t id);
  static double LocalTime() { return Instance().localTime; }
  static double DeltaTime() { return Instance().deltaTime; }
  // The thread on which the first instance woke.
  static std::thread::id MainThread() { return mainThread_; }

  // The time point to yield to sleep that long on the segment's time line; NaN counts as 0.
  static double WaitForSeconds(double waitTime) { return Instance().WaitForSecondsOnInstance(waitTime); }
  double WaitForSecondsOnInstance(double waitTime) const;

  // Raised at the start of every engine callback of every instance. Safe to join and leave from any thread.
  static std::uint64_t SubscribePreExecute(std::function<void()> handler);
  static void UnsubscribePreExecute(std::uint64_t id);

  // Consumed by the very next NaN the scheduler sees: it hands the yielding routine's slot to its result.
  static ReplacementHook ReplacementFunction;

  // Starting. A null routine gives the empty handle; the first step runs inside the call.
  static CoroutineHandle RunCoroutine(ZorCoroutine coroutine, Segment segment = Segment::Update,
                                      Tag tag = {});
  static CoroutineHandle RunCoroutine(ZorCoroutine coroutine, std::string tag) {
    return RunCoroutine(std::move(coroutine), Segment::Update, std::move(tag));
  }
  CoroutineHandle RunCoroutineOnInstance(ZorCoroutine coroutine, Segment segment = Segment::Update,
                                         Tag tag = {});
  CoroutineHandle RunCoroutineInternal(ZorCoroutine coroutine, Segment segment, Tag tag,
                                       CoroutineHandle handle, bool prewarm);

  // Stopping, pausing, resuming: by handle (on the handle's instance), by tag or all (on the default
  // instance, never creating it). Results count routines, as each operation's comment says.
  // All: the number of slots that were in use, emptied ones included.
  static int KillCoroutines();
  static int KillCoroutines(CoroutineHandle handle);
  static int KillCoroutines(std::string_view tag);
  int KillCoroutinesOnInstance();
  int KillCoroutinesOnInstance(CoroutineHandle handle);
  int KillCoroutinesOnInstance(std::string_view tag);
  static int PauseCoroutines();
  static int PauseCoroutines(CoroutineHandle handle);
  static int PauseCoroutines(std::string_view tag);
  int PauseCoroutinesOnInstance();
  int PauseCoroutinesOnInstance(CoroutineHandle handle);
  int PauseCoroutinesOnInstance(std::string_view tag);
  static int ResumeCoroutines();
  static int ResumeCoroutines(CoroutineHandle handle);
  static int ResumeCoroutines(std::string_view tag);
  int ResumeCoroutinesOnInstance();
  int ResumeCoroutinesOnInstance(CoroutineHandle handle);
  int ResumeCoroutinesOnInstance(std::string_view tag);

  // Waits: yield the result at once. On a routine: the waiter goes on when it has ended (at once when it
  // is itself, at the next pass when it is not running).
  static double WaitUntilDone(CoroutineHandle otherCoroutine, bool warnOnIssue = true);
  // A scene load, done or not.
  static double WaitUntilDone(const std::shared_ptr<SceneLoad>& operation);
  static double WaitUntilDone(const WebRequestWait& request);
  static double WaitUntilDone(const CustomWait& wait);

  // Locks hold a routine paused until unlocked; a key is a handle made with key 0.
  bool LockCoroutine(CoroutineHandle coroutine, CoroutineHandle key);
  bool UnlockCoroutine(CoroutineHandle coroutine, CoroutineHandle key);

  // Timed calls. Each is a routine started as above; a null action (predicate) gives the empty handle and
  // starts nothing. With an owner, the call ends when the owner is destroyed.
  static CoroutineHandle CallDelayed(double delay, Action action, Segment segment = Segment::Update,
                                     Tag tag = {}, CallOwner owner = {});
  static CoroutineHandle CallPeriodically(double duration, double interval, Action action, Action onDone = {},
                                          Segment timing = Segment::Update, Tag tag = {},
                                          CallOwner owner = {});
  static CoroutineHandle CallPeriodically(double duration, Intervals intervals, Action action,
                                          Action onDone = {}, Segment timing = Segment::Update, Tag tag = {},
                                          CallOwner owner = {});
  static CoroutineHandle CallAtTimes(int times, double interval, Action action, Action onDone = {},
                                     Segment timing = Segment::Update, Tag tag = {}, CallOwner owner = {});
  static CoroutineHandle CallAtTimes(int times, Intervals intervals, Action action, Action onDone = {},
                                     Segment timing = Segment::Update, Tag tag = {}, CallOwner owner = {});
  static CoroutineHandle CallForever(double interval, Action action, Segment timing = Segment::Update,
                                     Tag tag = {}, CallOwner owner = {});
  static CoroutineHandle CallForever(Intervals intervals, Action action, Segment timing = Segment::Update,
                                     Tag tag = {}, CallOwner owner = {});
  static CoroutineHandle CallUntil(double interval, Predicate func, Segment timing = Segment::Update,
                                   Tag tag = {}, CallOwner owner = {});
  static CoroutineHandle CallUntil(Intervals intervals, Predicate func, Segment timing = Segment::Update,
                                   Tag tag = {}, CallOwner owner = {});

  CoroutineHandle CallDelayedOnInstance(double delay, Action action, Segment timing = Segment::Update,
                                        Tag tag = {}, CallOwner owner = {});
  CoroutineHandle CallPeriodicallyOnInstance(double duration, Intervals intervals, Action action,
                                             Action onDone = {}, Segment timing = Segment::Update,
                                             Tag tag = {}, CallOwner owner = {});
  CoroutineHandle CallAtTimesOnInstance(int times, Intervals intervals, Action action, Action onDone = {},
                                        Segment timing = Segment::Update, Tag tag = {}, CallOwner owner = {});
  CoroutineHandle CallForeverOnInstance(Intervals intervals, Action action, Segment timing = Segment::Update,
                                        Tag tag = {}, CallOwner owner = {});
  CoroutineHandle CallUntilOnInstance(Intervals intervals, Predicate func, Segment timing = Segment::Update,
                                      Tag tag = {}, CallOwner owner = {});

  // The generic forms hand `reference` to every callback.
  template <class T>
  static CoroutineHandle CallDelayed(T reference, double delay, std::function<void(T)> action,
                                     Segment segment = Segment::Update, Tag tag = {}, CallOwner owner = {}) {
    return CallDelayed(delay, Bind(reference, std::move(action)), segment, std::move(tag), std::move(owner));
  }
  template <class T>
  static CoroutineHandle CallPeriodically(T reference, double duration, Intervals intervals,
                                          std::function<void(T)> action, std::function<void(T)> onDone = {},
                                          Segment timing = Segment::Update, Tag tag = {},
                                          CallOwner owner = {}) {
    return CallPeriodically(duration, std::move(intervals), Bind(reference, std::move(action)),
                            Bind(reference, std::move(onDone)), timing, std::move(tag), std::move(owner));
  }
  template <class T>
  static CoroutineHandle CallAtTimes(T reference, int times, Intervals intervals,
                                     std::function<void(T)> action, std::function<void(T)> onDone = {},
                                     Segment timing = Segment::Update, Tag tag = {}, CallOwner owner = {}) {
    return CallAtTimes(times, std::move(intervals), Bind(reference, std::move(action)),
                       Bind(reference, std::move(onDone)), timing, std::move(tag), std::move(owner));
  }
  template <class T>
  static CoroutineHandle CallForever(T reference, Intervals intervals, std::function<void(T)> action,
                                     Segment timing = Segment::Update, Tag tag = {}, CallOwner owner = {}) {
    return CallForever(std::move(intervals), Bind(reference, std::move(action)), timing, std::move(tag),
                       std::move(owner));
  }
  template <class T>
  static CoroutineHandle CallUntil(T reference, Intervals intervals, std::function<bool(T)> func,
                                   Segment timing = Segment::Update, Tag tag = {}, CallOwner owner = {}) {
    Predicate bound;
    if (func) bound = [reference, func = std::move(func)] { return func(reference); };
    return CallUntil(std::move(intervals), std::move(bound), timing, std::move(tag), std::move(owner));
  }

  // Forgets the process-wide hand-over values, the hook and the pre-execute handlers, so that a game can
  // start again in the same process. Instances come and go with their objects.
  static void ResetStatics();

  // Inspection.
  std::uint8_t instanceId() const { return instanceId_; }
  // Slots handed out since the last compaction, and the slot array's length.
  int slotsInUse(Segment segment) const;
  int capacity(Segment segment) const;
  int expansions() const { return expansions_; }
  // Whether the handle still names a slot (until the maintenance after its end), and whether that slot
  // holds its routine.
  bool IsRegistered(CoroutineHandle handle) const { return handleToIndex_.contains(handle); }
  bool IsRunning(CoroutineHandle handle) const;
  std::optional<ProcessIndex> IndexOf(CoroutineHandle handle) const;
  bool HasTag(std::string_view tag) const { return taggedProcesses_.find(tag) != taggedProcesses_.end(); }
  bool UpdateTimeValues(Segment segment);
  double GetSegmentTime(Segment segment) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct Slots {
    std::vector<ZorCoroutine> routines;
    std::vector<char> paused;
    int next = 0;   // the next start takes this slot
    int bound = 0;  // a pass examines slots below this
    double lastTime = 0;
    long frame = 0;  // the frame in which the time line last advanced
  };
  class DelayWrapper;
  class WaitWatcher;
  class OutsidePoller;
  class TimedCall;
  friend class DelayWrapper;
  friend class WaitWatcher;
  friend class OutsidePoller;

  template <class T>
  static Action Bind(T reference, std::function<void(T)> action) {
    if (!action) return {};
    return [reference, action = std::move(action)] { action(reference); };
  }
  CoroutineHandle StartTimedCall(std::shared_ptr<TimedCall> call, Segment timing, Tag tag);

  static bool IsSegment(Segment segment) {
    return segment >= Segment::Update && segment <= Segment::SlowUpdate;
  }
  static int InitialSize(Segment segment);
  Slots& slots(Segment segment) { return slots_[static_cast<int>(segment)]; }
  const Slots& slots(Segment segment) const { return slots_[static_cast<int>(segment)]; }
  ZorCoroutine* Slot(ProcessIndex index);
  bool CoindexIsNull(ProcessIndex index) const;
  bool Nullify(ProcessIndex index);
  CoroutineHandle HandleAt(ProcessIndex index) const;
  double RealTime() const;

  void RaisePreExecute();
  // False when a step destroyed this scheduler: nothing of it may be read after that.
  bool RunPass(Segment segment);
  // Steps the routine in a slot until it waits, ends or is paused; false when a stop of all intervened.
  bool StepSlot(ProcessIndex index);
  static void ReportRoutineFault(std::exception_ptr error, Engine& engine, const ZorTiming* timing);
  void Maintain();
  void DropHandleAt(ProcessIndex index);

  void AddTag(const std::string& tag, CoroutineHandle handle);
  void RemoveTag(CoroutineHandle handle);
  bool SetPause(ProcessIndex index, bool paused);
  ZorCoroutine CreatePause(ProcessIndex index, ZorCoroutine routine, bool paused);
  ZorCoroutine InjectDelay(ZorCoroutine routine, double delayTime);
  void CloseWaitingProcess(CoroutineHandle handle);
  bool HandleIsInWaitingList(CoroutineHandle handle) const;
  ZorCoroutine WaitUntilDoneWrapper(ZorCoroutine routine, CoroutineHandle handle);
  static double WaitOutside(std::function<bool()> isDone);

  Slots slots_[4];
  double lastSlowUpdateDeltaTime_ = 0;
  std::uint16_t framesSinceUpdate_ = 0;
  std::uint16_t expansions_ = 1;
  std::uint8_t instanceId_ = 0;
  // Bumped by every stop of all, so that a pass or start in progress knows its slots are gone.
  std::uint32_t generation_ = 0;

  std::map<CoroutineHandle, std::set<CoroutineHandle>> waitingTriggers_;
  std::unordered_set<CoroutineHandle> allWaiting_;
  std::unordered_map<CoroutineHandle, ProcessIndex> handleToIndex_;
  std::unordered_map<ProcessIndex, CoroutineHandle, ProcessIndexHash> indexToHandle_;
  std::unordered_map<CoroutineHandle, std::string> processTags_;
  std::map<std::string, std::set<CoroutineHandle>, std::less<>> taggedProcesses_;

  static ZorTiming* instance_;
  static std::map<std::uint8_t, ZorTiming*> activeInstances_;
  static std::thread::id mainThread_;
  // The single hand-over values of the waits, consumed by the hook the scheduler calls next.
  static CoroutineHandle tmpHandle_;
  static ZorCoroutine tmpRoutine_;
  static bool tmpBool_;
};

}  // namespace tarnbury
