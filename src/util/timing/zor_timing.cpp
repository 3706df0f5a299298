#include "util/timing/zor_timing.h"

#include <cmath>
#include <mutex>
#include <stdexcept>

#include "core/core_reset.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace tarnbury {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Segment kSegments[] = {Segment::Update, Segment::FixedUpdate, Segment::LateUpdate,
                                 Segment::SlowUpdate};
// Pauses and resumes of all walk the segments in this order.
constexpr Segment kPauseOrder[] = {Segment::Update, Segment::LateUpdate, Segment::FixedUpdate,
                                   Segment::SlowUpdate};

struct PreExecute {
  std::mutex mutex;
  std::uint64_t nextId = 1;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> handlers;
};
PreExecute& PreExecuteHandlers() {
  static PreExecute handlers;
  return handlers;
}

// The hand-over values and handlers outlive any one game: a restarted game in the same process forgets them
// with the rest of the run-long state. Registered as the program starts, before anything can set them.
[[maybe_unused]] const bool resetRegistered = (detail::AddCoreReset(&ZorTiming::ResetStatics), true);

}  // namespace

ZorTiming* ZorTiming::instance_ = nullptr;
std::map<std::uint8_t, ZorTiming*> ZorTiming::activeInstances_;
std::thread::id ZorTiming::mainThread_;
ZorTiming::ReplacementHook ZorTiming::ReplacementFunction;
CoroutineHandle ZorTiming::tmpHandle_;
ZorCoroutine ZorTiming::tmpRoutine_;
bool ZorTiming::tmpBool_ = false;

// Routines the scheduler makes for itself.

// Carries a paused routine's remaining wait: that long after the first pass that follows the resume, it
// hands the slot back to the routine, which is then stepped at once.
class ZorTiming::DelayWrapper final : public ZorEnumerator {
 public:
  DelayWrapper(ZorTiming& owner, ZorCoroutine routine, double delay)
      : owner_(&owner), routine_(std::move(routine)), delay_(delay) {}
  bool MoveNext() override {
    switch (step_++) {
      case 0:
        current_ = owner_->WaitForSecondsOnInstance(delay_);
        return true;
      case 1:
        tmpRoutine_ = routine_;
        ReplacementFunction = [](ZorCoroutine, CoroutineHandle) {
          return std::exchange(tmpRoutine_, nullptr);
        };
        current_ = kNaN;
        return true;
      default:
        return false;
    }
  }
  double Current() const override { return current_; }

 private:
  ZorTiming* owner_;
  ZorCoroutine routine_;
  double delay_;
  double current_ = 0;
  int step_ = 0;
};

// Takes the slot of a routine that others wait on, runs it on, and releases the waiters when it ends.
class ZorTiming::WaitWatcher final : public ZorEnumerator {
 public:
  WaitWatcher(ZorTiming& owner, CoroutineHandle handle, ZorCoroutine routine)
      : owner_(&owner), handle_(handle), routine_(std::move(routine)) {}
  bool MoveNext() override {
    if (!started_) {
      started_ = true;
      if (!owner_->waitingTriggers_.contains(handle_)) return false;
      if (routine_->Current() > owner_->localTime) {
        current_ = routine_->Current();
        return true;
      }
    }
    if (routine_->MoveNext()) {
      current_ = routine_->Current();
      return true;
    }
    owner_->CloseWaitingProcess(handle_);
    return false;
  }
  double Current() const override { return current_; }

 private:
  ZorTiming* owner_;
  CoroutineHandle handle_;
  ZorCoroutine routine_;
  double current_ = 0;
  bool started_ = false;
};

// Takes the slot of a routine waiting on something outside the scheduler and looks once a pass.
class ZorTiming::OutsidePoller final : public ZorEnumerator {
 public:
  OutsidePoller(std::function<bool()> isDone, ZorCoroutine routine)
      : isDone_(std::move(isDone)), routine_(std::move(routine)) {}
  bool MoveNext() override {
    if (isDone_()) {
      tmpRoutine_ = routine_;
      ReplacementFunction = [](ZorCoroutine, CoroutineHandle) { return std::exchange(tmpRoutine_, nullptr); };
      current_ = kNaN;
    } else {
      current_ = WaitForOneFrame;
    }
    return true;
  }
  double Current() const override { return current_; }

 private:
  std::function<bool()> isDone_;
  ZorCoroutine routine_;
  double current_ = 0;
};

// Instances.

ZorTiming::~ZorTiming() {
  if (instance_ == this) instance_ = nullptr;
  if (instanceId_) {
    auto found = activeInstances_.find(instanceId_);
    if (found != activeInstances_.end() && found->second == this) activeInstances_.erase(found);
  }
}

ZorTiming& ZorTiming::Instance() {
  if (instance_) return *instance_;
  Engine& engine = Engine::Current();
  Object* holder = engine.FindByPath("ZorTiming");
  ZorTiming* timing = nullptr;
  if (!holder) {
    timing = &engine.CreateObject("ZorTiming").Add<ZorTiming>();
  } else {
    timing = holder->Get<ZorTiming>();
    if (!timing) timing = &holder->Add<ZorTiming>();
  }
  instance_ = timing;
  return *timing;
}

ZorTiming* ZorTiming::GetInstance(std::uint8_t id) {
  auto found = activeInstances_.find(id);
  return found == activeInstances_.end() ? nullptr : found->second;
}

void ZorTiming::Awake() {
  if (!instance_) {
    instance_ = this;
  } else {
    deltaTime = instance_->deltaTime;
  }
  std::uint8_t id = 1;
  while (activeInstances_.contains(id)) ++id;
  if (id > kMaxInstances) {
    if (instance_ == this) instance_ = nullptr;
    Destroy(object());
    throw std::overflow_error("You are only allowed 15 instances of ZorTiming at one time.");
  }
  for (Segment segment : kSegments) {
    slots(segment).routines.assign(static_cast<std::size_t>(InitialSize(segment)), nullptr);
    slots(segment).paused.assign(static_cast<std::size_t>(InitialSize(segment)), 0);
  }
  instanceId_ = id;
  activeInstances_[id] = this;
  if (mainThread_ == std::thread::id()) mainThread_ = std::this_thread::get_id();
}

void ZorTiming::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  if (instanceId_) activeInstances_.erase(instanceId_);
  instanceId_ = 0;
  // Its routines go with it, told nothing.
  for (Slots& slot : slots_) {
    auto routines = std::move(slot.routines);
    slot = Slots{};
  }
  handleToIndex_.clear();
  indexToHandle_.clear();
  waitingTriggers_.clear();
}

int ZorTiming::InitialSize(Segment segment) {
  switch (segment) {
    case Segment::Update:
      return InitialBufferSizeLarge;
    case Segment::LateUpdate:
      return InitialBufferSizeSmall;
    default:
      return InitialBufferSizeMedium;
  }
}

double ZorTiming::WaitForSecondsOnInstance(double waitTime) const {
  return localTime + (std::isnan(waitTime) ? 0 : waitTime);
}

std::uint64_t ZorTiming::SubscribePreExecute(std::function<void()> handler) {
  PreExecute& pre = PreExecuteHandlers();
  std::lock_guard lock(pre.mutex);
  pre.handlers.emplace_back(pre.nextId, std::move(handler));
  return pre.nextId++;
}

void ZorTiming::UnsubscribePreExecute(std::uint64_t id) {
  PreExecute& pre = PreExecuteHandlers();
  std::lock_guard lock(pre.mutex);
  std::erase_if(pre.handlers, [id](const auto& entry) { return entry.first == id; });
}

void ZorTiming::RaisePreExecute() {
  std::vector<std::function<void()>> handlers;
  {
    PreExecute& pre = PreExecuteHandlers();
    std::lock_guard lock(pre.mutex);
    if (pre.handlers.empty()) return;
    for (const auto& entry : pre.handlers) handlers.push_back(entry.second);
  }
  for (const auto& handler : handlers) engine().Guarded(this, "OnPreExecute", handler);
}

void ZorTiming::ResetStatics() {
  ReplacementFunction = nullptr;
  tmpHandle_ = CoroutineHandle::Empty();
  tmpRoutine_ = nullptr;
  tmpBool_ = false;
  PreExecute& pre = PreExecuteHandlers();
  std::lock_guard lock(pre.mutex);
  pre.handlers.clear();
}

// Slots.

int ZorTiming::slotsInUse(Segment segment) const { return IsSegment(segment) ? slots(segment).next : 0; }

int ZorTiming::capacity(Segment segment) const {
  return IsSegment(segment) ? static_cast<int>(slots(segment).routines.size()) : 0;
}

ZorCoroutine* ZorTiming::Slot(ProcessIndex index) {
  if (!IsSegment(index.seg)) return nullptr;
  auto& routines = slots(index.seg).routines;
  if (index.idx < 0 || index.idx >= static_cast<int>(routines.size())) return nullptr;
  return &routines[static_cast<std::size_t>(index.idx)];
}

bool ZorTiming::CoindexIsNull(ProcessIndex index) const {
  if (!IsSegment(index.seg)) return true;
  const auto& routines = slots(index.seg).routines;
  return index.idx < 0 || index.idx >= static_cast<int>(routines.size()) ||
         !routines[static_cast<std::size_t>(index.idx)];
}

bool ZorTiming::Nullify(ProcessIndex index) {
  ZorCoroutine* slot = Slot(index);
  if (!slot || !*slot) return false;
  // Released after the slot is empty, so that whatever the routine's end sets off sees it gone.
  ZorCoroutine released = std::exchange(*slot, nullptr);
  return true;
}

CoroutineHandle ZorTiming::HandleAt(ProcessIndex index) const {
  auto found = indexToHandle_.find(index);
  return found == indexToHandle_.end() ? CoroutineHandle::Empty() : found->second;
}

std::optional<ZorTiming::ProcessIndex> ZorTiming::IndexOf(CoroutineHandle handle) const {
  auto found = handleToIndex_.find(handle);
  if (found == handleToIndex_.end()) return std::nullopt;
  return found->second;
}

bool ZorTiming::IsRunning(CoroutineHandle handle) const {
  auto index = IndexOf(handle);
  return index && !CoindexIsNull(*index);
}

double ZorTiming::RealTime() const { return engine().clock().RealSeconds(); }

// Time lines.

bool ZorTiming::UpdateTimeValues(Segment segment) {
  const FrameTime& time = engine().time();
  Slots& slot = slots(segment);
  switch (segment) {
    case Segment::Update:
    case Segment::LateUpdate:
      deltaTime = time.deltaTime;
      if (slot.frame == time.frameCount) {
        localTime = slot.lastTime;
        return false;
      }
      slot.lastTime += deltaTime;
      localTime = slot.lastTime;
      slot.frame = time.frameCount;
      return true;
    case Segment::FixedUpdate:
      deltaTime = time.fixedDeltaTime;
      localTime = time.fixedTime;
      if (time.fixedTime > slot.lastTime + 0.0001) {
        slot.lastTime = time.fixedTime;
        return true;
      }
      return false;
    case Segment::SlowUpdate:
      if (slot.frame == time.frameCount) {
        localTime = slot.lastTime;
        deltaTime = lastSlowUpdateDeltaTime_;
        return false;
      }
      deltaTime = lastSlowUpdateDeltaTime_ = RealTime() - slot.lastTime;
      slot.lastTime = localTime = RealTime();
      slot.frame = time.frameCount;
      return true;
    default:
      return false;
  }
}

double ZorTiming::GetSegmentTime(Segment segment) const {
  const FrameTime& time = engine().time();
  switch (segment) {
    case Segment::Update:
    case Segment::LateUpdate: {
      const Slots& slot = slots(segment);
      return slot.frame == time.frameCount ? slot.lastTime : slot.lastTime + time.deltaTime;
    }
    case Segment::FixedUpdate:
      return time.fixedTime;
    case Segment::SlowUpdate:
      return RealTime();
    default:
      return 0;
  }
}

// Passes.

void ZorTiming::Update() {
  RaisePreExecute();
  const Slots& slow = slots(Segment::SlowUpdate);
  if (RealTime() > slow.lastTime + TimeBetweenSlowUpdateCalls && slow.next >= 1 &&
      !RunPass(Segment::SlowUpdate))
    return;
  if (!RunPass(Segment::Update)) return;
  if (++framesSinceUpdate_ > FramesUntilMaintenance) {
    framesSinceUpdate_ = 0;
    Maintain();
  }
}

void ZorTiming::FixedUpdate() {
  RaisePreExecute();
  RunPass(Segment::FixedUpdate);
}

void ZorTiming::LateUpdate() {
  RaisePreExecute();
  RunPass(Segment::LateUpdate);
}

bool ZorTiming::RunPass(Segment segment) {
  Slots& slot = slots(segment);
  if (slot.next <= 0) return true;
  if (UpdateTimeValues(segment)) slot.bound = slot.next;
  const std::uint32_t generation = generation_;
  const Token life = token();
  for (int i = 0; i < slot.bound && i < static_cast<int>(slot.routines.size()); ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (slot.paused[at] || !slot.routines[at]) continue;
    // A NaN time point is always due.
    if (localTime < slot.routines[at]->Current()) continue;
    if (!StepSlot({segment, i})) return life->target != nullptr;
    if (generation != generation_) return true;
  }
  return true;
}

void ZorTiming::ReportRoutineFault(std::exception_ptr error, Engine& engine, const ZorTiming* timing) {
  try {
    std::rethrow_exception(error);
  } catch (const FatalError&) {
    throw;
  } catch (const std::exception& exception) {
    engine.ReportFault(timing, "Routine", exception.what());
  } catch (...) {
    engine.ReportFault(timing, "Routine", "an exception of unknown type");
  }
}

bool ZorTiming::StepSlot(ProcessIndex index) {
  const std::uint32_t generation = generation_;
  // A step may destroy this scheduler's own object at once; then nothing of it may be read again.
  const Token life = token();
  Engine& eng = engine();
  Slots& slot = slots(index.seg);
  const auto at = static_cast<std::size_t>(index.idx);
  for (;;) {
    // Held here, so that a routine that stops itself, or all, finishes its step.
    ZorCoroutine routine = slot.routines[at];
    bool more = false;
    try {
      more = routine->MoveNext();
    } catch (...) {
      // A routine that throws is reported and ended; the others go on.
      ReportRoutineFault(std::current_exception(), eng, life->target ? this : nullptr);
      if (!life->target || generation != generation_) return false;
      if (CoroutineHandle handle = HandleAt(index); handle.id()) KillCoroutinesOnInstance(handle);
      Nullify(index);
      return true;
    }
    if (!life->target || generation != generation_) return false;
    if (!more) {
      if (CoroutineHandle handle = HandleAt(index); handle.id()) KillCoroutinesOnInstance(handle);
      Nullify(index);
      return true;
    }
    // The routine's own yield decides, even when a wait has just put a watcher into its slot.
    if (!slot.routines[at] || !std::isnan(routine->Current())) return true;
    if (ReplacementFunction) {
      ReplacementHook hook = std::exchange(ReplacementFunction, nullptr);
      try {
        slot.routines[at] = hook(slot.routines[at], HandleAt(index));
      } catch (...) {
        ReportRoutineFault(std::current_exception(), eng, life->target ? this : nullptr);
        if (!life->target || generation != generation_) return false;
        if (CoroutineHandle handle = HandleAt(index); handle.id()) KillCoroutinesOnInstance(handle);
        Nullify(index);
        return true;
      }
      if (!life->target || generation != generation_) return false;
    }
    // Examine the slot again at once.
    if (!slot.routines[at] || slot.paused[at]) return true;
    if (localTime < slot.routines[at]->Current()) return true;
  }
}

// Start.

CoroutineHandle ZorTiming::RunCoroutineInternal(ZorCoroutine coroutine, Segment segment, Tag tag,
                                                CoroutineHandle handle, bool prewarm) {
  // A routine that starts another keeps the time values of its own pass.
  struct Restore {
    ZorTiming* timing;
    double local, delta;
    ~Restore() {
      timing->localTime = local;
      timing->deltaTime = delta;
    }
  } restore{this, localTime, deltaTime};

  if (!IsSegment(segment) || !coroutine || !instanceId_) return CoroutineHandle::Empty();
  Slots& slot = slots(segment);
  if (slot.next >= static_cast<int>(slot.routines.size())) {
    const std::size_t length =
        slot.routines.size() + static_cast<std::size_t>(ProcessArrayChunkSize) * expansions_;
    ++expansions_;
    slot.routines.resize(length);
    slot.paused.resize(length, 0);
  }
  if (UpdateTimeValues(segment)) slot.bound = slot.next;
  const ProcessIndex index{segment, slot.next++};
  slot.routines[static_cast<std::size_t>(index.idx)] = std::move(coroutine);
  slot.paused[static_cast<std::size_t>(index.idx)] = 0;
  if (tag) AddTag(*tag, handle);
  indexToHandle_[index] = handle;
  handleToIndex_[handle] = index;
  if (prewarm) StepSlot(index);
  return handle;
}

CoroutineHandle ZorTiming::RunCoroutine(ZorCoroutine coroutine, Segment segment, Tag tag) {
  if (!coroutine) return CoroutineHandle::Empty();
  return Instance().RunCoroutineOnInstance(std::move(coroutine), segment, std::move(tag));
}

CoroutineHandle ZorTiming::RunCoroutineOnInstance(ZorCoroutine coroutine, Segment segment, Tag tag) {
  if (!coroutine) return CoroutineHandle::Empty();
  return RunCoroutineInternal(std::move(coroutine), segment, std::move(tag), CoroutineHandle(instanceId_),
                              true);
}

// Maintenance.

void ZorTiming::DropHandleAt(ProcessIndex index) {
  auto found = indexToHandle_.find(index);
  if (found == indexToHandle_.end()) return;
  const CoroutineHandle handle = found->second;
  RemoveTag(handle);
  handleToIndex_.erase(handle);
  indexToHandle_.erase(found);
}

void ZorTiming::Maintain() {
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = waitingTriggers_.begin(); it != waitingTriggers_.end(); ++it) {
      if (it->second.empty()) {
        waitingTriggers_.erase(it);
        changed = true;
        break;
      }
      auto index = handleToIndex_.find(it->first);
      if (index != handleToIndex_.end() && CoindexIsNull(index->second)) {
        CloseWaitingProcess(it->first);
        changed = true;
        break;
      }
    }
  }

  for (Segment segment : kSegments) {
    Slots& slot = slots(segment);
    const int n = slot.next;
    int i = 0;
    for (int j = 0; j < n; ++j) {
      const auto from = static_cast<std::size_t>(j);
      if (!slot.routines[from]) continue;
      if (j != i) {
        const auto to = static_cast<std::size_t>(i);
        slot.routines[to] = std::move(slot.routines[from]);
        slot.paused[to] = std::exchange(slot.paused[from], 0);
        DropHandleAt({segment, i});
        auto moved = indexToHandle_.find({segment, j});
        if (moved != indexToHandle_.end()) {
          const CoroutineHandle handle = moved->second;
          indexToHandle_.erase(moved);
          handleToIndex_[handle] = {segment, i};
          indexToHandle_[{segment, i}] = handle;
        }
      }
      ++i;
    }
    for (int k = i; k < n; ++k) {
      slot.routines[static_cast<std::size_t>(k)] = nullptr;
      slot.paused[static_cast<std::size_t>(k)] = 0;
      DropHandleAt({segment, k});
    }
    slot.bound = i + slot.bound - n;
    slot.next = i;
    switch (segment) {
      case Segment::Update:
        UpdateCoroutines = i;
        break;
      case Segment::FixedUpdate:
        FixedUpdateCoroutines = i;
        break;
      case Segment::LateUpdate:
        LateUpdateCoroutines = i;
        break;
      default:
        SlowUpdateCoroutines = i;
        break;
    }
  }
}

// Tags.

void ZorTiming::AddTag(const std::string& tag, CoroutineHandle handle) {
  processTags_[handle] = tag;
  auto found = taggedProcesses_.find(tag);
  if (found == taggedProcesses_.end())
    found = taggedProcesses_.emplace(tag, std::set<CoroutineHandle>{}).first;
  found->second.insert(handle);
}

void ZorTiming::RemoveTag(CoroutineHandle handle) {
  auto tag = processTags_.find(handle);
  if (tag == processTags_.end()) return;
  auto set = taggedProcesses_.find(tag->second);
  if (set != taggedProcesses_.end()) {
    if (set->second.size() < 2) {
      taggedProcesses_.erase(set);
    } else {
      set->second.erase(handle);
    }
  }
  processTags_.erase(tag);
}

// Stopping.

int ZorTiming::KillCoroutinesOnInstance(CoroutineHandle handle) {
  auto found = handleToIndex_.find(handle);
  if (found == handleToIndex_.end()) return 0;
  const ProcessIndex index = found->second;
  if (waitingTriggers_.contains(handle)) CloseWaitingProcess(handle);
  const bool held = Nullify(index);
  RemoveTag(handle);
  return held ? 1 : 0;
}

int ZorTiming::KillCoroutinesOnInstance() {
  int result = 0;
  std::vector<ZorCoroutine> dropped[4];
  for (Segment segment : kSegments) {
    Slots& slot = slots(segment);
    result += slot.next;
    dropped[static_cast<int>(segment)] = std::move(slot.routines);
    slot.routines.assign(static_cast<std::size_t>(InitialSize(segment)), nullptr);
    slot.paused.assign(static_cast<std::size_t>(InitialSize(segment)), 0);
    slot.next = 0;
    // No pass may step a routine started after this one in the same frame.
    slot.bound = 0;
  }
  UpdateCoroutines = FixedUpdateCoroutines = LateUpdateCoroutines = SlowUpdateCoroutines = 0;
  processTags_.clear();
  taggedProcesses_.clear();
  handleToIndex_.clear();
  indexToHandle_.clear();
  waitingTriggers_.clear();
  expansions_ = static_cast<std::uint16_t>(expansions_ / 2 + 1);
  ++generation_;
  return result;
}

int ZorTiming::KillCoroutinesOnInstance(std::string_view tag) {
  int count = 0;
  for (auto found = taggedProcesses_.find(tag); found != taggedProcesses_.end();
       found = taggedProcesses_.find(tag)) {
    const CoroutineHandle handle = *found->second.begin();
    auto index = handleToIndex_.find(handle);
    if (index != handleToIndex_.end()) {
      const ProcessIndex at = index->second;
      if (Nullify(at)) {
        if (waitingTriggers_.contains(handle)) CloseWaitingProcess(handle);
        ++count;
      }
      handleToIndex_.erase(handle);
      indexToHandle_.erase(at);
    }
    RemoveTag(handle);
    // A handle that lost its slot map still leaves its tag.
    if (auto again = taggedProcesses_.find(tag); again != taggedProcesses_.end()) again->second.erase(handle);
    if (auto again = taggedProcesses_.find(tag); again != taggedProcesses_.end() && again->second.empty())
      taggedProcesses_.erase(again);
  }
  return count;
}

int ZorTiming::KillCoroutines() { return instance_ ? instance_->KillCoroutinesOnInstance() : 0; }

int ZorTiming::KillCoroutines(CoroutineHandle handle) {
  ZorTiming* owner = GetInstance(handle.Key());
  return owner ? owner->KillCoroutinesOnInstance(handle) : 0;
}

int ZorTiming::KillCoroutines(std::string_view tag) {
  return instance_ ? instance_->KillCoroutinesOnInstance(tag) : 0;
}

// Pausing and resuming.

ZorCoroutine ZorTiming::InjectDelay(ZorCoroutine routine, double delayTime) {
  return std::make_shared<DelayWrapper>(*this, std::move(routine), delayTime);
}

bool ZorTiming::SetPause(ProcessIndex index, bool paused) {
  if (CoindexIsNull(index)) return false;
  Slots& slot = slots(index.seg);
  const auto at = static_cast<std::size_t>(index.idx);
  const bool was = slot.paused[at] != 0;
  slot.paused[at] = paused ? 1 : 0;
  const double now = GetSegmentTime(index.seg);
  if (paused && slot.routines[at]->Current() > now)
    slot.routines[at] = InjectDelay(slot.routines[at], slot.routines[at]->Current() - now);
  return was;
}

ZorCoroutine ZorTiming::CreatePause(ProcessIndex index, ZorCoroutine routine, bool paused) {
  if (CoindexIsNull(index)) return nullptr;
  slots(index.seg).paused[static_cast<std::size_t>(index.idx)] = paused ? 1 : 0;
  const double now = GetSegmentTime(index.seg);
  if (paused && routine && routine->Current() > now) return InjectDelay(routine, routine->Current() - now);
  return routine;
}

int ZorTiming::PauseCoroutinesOnInstance() {
  int count = 0;
  for (Segment segment : kPauseOrder) {
    Slots& slot = slots(segment);
    for (int i = 0; i < slot.next; ++i) {
      const auto at = static_cast<std::size_t>(i);
      if (!slot.routines[at] || slot.paused[at]) continue;
      slot.paused[at] = 1;
      ++count;
      const double now = GetSegmentTime(segment);
      if (slot.routines[at]->Current() > now)
        slot.routines[at] = InjectDelay(slot.routines[at], slot.routines[at]->Current() - now);
    }
  }
  return count;
}

int ZorTiming::PauseCoroutinesOnInstance(CoroutineHandle handle) {
  auto index = IndexOf(handle);
  if (!index || CoindexIsNull(*index)) return 0;
  return SetPause(*index, true) ? 0 : 1;
}

int ZorTiming::PauseCoroutinesOnInstance(std::string_view tag) {
  auto found = taggedProcesses_.find(tag);
  if (found == taggedProcesses_.end()) return 0;
  int count = 0;
  for (CoroutineHandle handle : std::set<CoroutineHandle>(found->second)) {
    auto index = IndexOf(handle);
    if (index && !CoindexIsNull(*index) && !SetPause(*index, true)) ++count;
  }
  return count;
}

int ZorTiming::ResumeCoroutinesOnInstance() {
  int count = 0;
  for (Segment segment : kPauseOrder) {
    Slots& slot = slots(segment);
    for (int i = 0; i < slot.next; ++i) {
      const auto at = static_cast<std::size_t>(i);
      if (!slot.paused[at] || !slot.routines[at]) continue;
      if (allWaiting_.contains(HandleAt({segment, i}))) continue;
      slot.paused[at] = 0;
      ++count;
    }
  }
  return count;
}

int ZorTiming::ResumeCoroutinesOnInstance(CoroutineHandle handle) {
  if (allWaiting_.contains(handle)) return 0;
  auto index = IndexOf(handle);
  if (!index || CoindexIsNull(*index)) return 0;
  return SetPause(*index, false) ? 1 : 0;
}

int ZorTiming::ResumeCoroutinesOnInstance(std::string_view tag) {
  auto found = taggedProcesses_.find(tag);
  if (found == taggedProcesses_.end()) return 0;
  int count = 0;
  for (CoroutineHandle handle : std::set<CoroutineHandle>(found->second)) {
    auto index = IndexOf(handle);
    if (index && !CoindexIsNull(*index) && !allWaiting_.contains(handle) && SetPause(*index, false)) ++count;
  }
  return count;
}

int ZorTiming::PauseCoroutines() { return instance_ ? instance_->PauseCoroutinesOnInstance() : 0; }
int ZorTiming::PauseCoroutines(CoroutineHandle handle) {
  ZorTiming* owner = GetInstance(handle.Key());
  return owner ? owner->PauseCoroutinesOnInstance(handle) : 0;
}
int ZorTiming::PauseCoroutines(std::string_view tag) {
  return instance_ ? instance_->PauseCoroutinesOnInstance(tag) : 0;
}
int ZorTiming::ResumeCoroutines() { return instance_ ? instance_->ResumeCoroutinesOnInstance() : 0; }
int ZorTiming::ResumeCoroutines(CoroutineHandle handle) {
  ZorTiming* owner = GetInstance(handle.Key());
  return owner ? owner->ResumeCoroutinesOnInstance(handle) : 0;
}
int ZorTiming::ResumeCoroutines(std::string_view tag) {
  return instance_ ? instance_->ResumeCoroutinesOnInstance(tag) : 0;
}

// Waits.

bool ZorTiming::HandleIsInWaitingList(CoroutineHandle handle) const {
  for (const auto& [key, waiters] : waitingTriggers_) {
    if (waiters.contains(handle)) return true;
  }
  return false;
}

void ZorTiming::CloseWaitingProcess(CoroutineHandle handle) {
  auto found = waitingTriggers_.find(handle);
  if (found == waitingTriggers_.end()) return;
  const std::set<CoroutineHandle> waiters = std::move(found->second);
  waitingTriggers_.erase(found);
  for (CoroutineHandle waiter : waiters) {
    auto index = IndexOf(waiter);
    if (index && !HandleIsInWaitingList(waiter)) {
      SetPause(*index, false);
      allWaiting_.erase(waiter);
    }
  }
}

ZorCoroutine ZorTiming::WaitUntilDoneWrapper(ZorCoroutine routine, CoroutineHandle handle) {
  if (handle == tmpHandle_ || handle.Key() != tmpHandle_.Key()) return routine;
  auto index = IndexOf(handle);
  if (!index) return routine;
  waitingTriggers_[tmpHandle_].insert(handle);
  allWaiting_.insert(handle);
  return CreatePause(*index, std::move(routine), true);
}

double ZorTiming::WaitUntilDone(CoroutineHandle otherCoroutine, bool warnOnIssue) {
  ZorTiming* owner = GetInstance(otherCoroutine.Key());
  if (!owner) return 0;
  auto index = owner->IndexOf(otherCoroutine);
  if (!index || owner->CoindexIsNull(*index)) return 0;
  if (!owner->waitingTriggers_.contains(otherCoroutine)) {
    ZorCoroutine& slot = *owner->Slot(*index);
    slot = std::make_shared<WaitWatcher>(*owner, otherCoroutine, slot);
    owner->waitingTriggers_[otherCoroutine];
  }
  tmpBool_ = warnOnIssue;
  tmpHandle_ = otherCoroutine;
  ReplacementFunction = [owner](ZorCoroutine routine, CoroutineHandle handle) {
    return owner->WaitUntilDoneWrapper(std::move(routine), handle);
  };
  return kNaN;
}

double ZorTiming::WaitOutside(std::function<bool()> isDone) {
  ReplacementFunction = [isDone = std::move(isDone)](ZorCoroutine routine, CoroutineHandle) -> ZorCoroutine {
    return std::make_shared<OutsidePoller>(isDone, std::move(routine));
  };
  return kNaN;
}

double ZorTiming::WaitUntilDone(const std::shared_ptr<SceneLoad>& operation) {
  if (!operation || operation->done) return kNaN;
  return WaitOutside([operation] { return operation->done; });
}

double ZorTiming::WaitUntilDone(const WebRequestWait& request) {
  if (!request.isDone || request.isDone()) return 0;
  return WaitOutside(request.isDone);
}

double ZorTiming::WaitUntilDone(const CustomWait& wait) {
  if (!wait.keepWaiting || !wait.keepWaiting()) return kNaN;
  return WaitOutside([keepWaiting = wait.keepWaiting] { return !keepWaiting(); });
}

// Locks.

bool ZorTiming::LockCoroutine(CoroutineHandle coroutine, CoroutineHandle key) {
  if (coroutine.Key() != instanceId_ || key == CoroutineHandle::Empty() || key.Key() != 0) return false;
  auto index = IndexOf(coroutine);
  if (!index) return false;
  waitingTriggers_[key].insert(coroutine);
  SetPause(*index, true);
  return true;
}

bool ZorTiming::UnlockCoroutine(CoroutineHandle coroutine, CoroutineHandle key) {
  if (coroutine.Key() != instanceId_ || key == CoroutineHandle::Empty()) return false;
  auto index = IndexOf(coroutine);
  if (!index) return false;
  auto found = waitingTriggers_.find(key);
  if (found == waitingTriggers_.end()) return false;
  found->second.erase(coroutine);
  SetPause(*index, HandleIsInWaitingList(coroutine));
  return true;
}

}  // namespace tarnbury
