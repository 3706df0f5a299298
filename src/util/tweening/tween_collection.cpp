/*
 * Runs a timeline of member tweens from one clock. A member that is admitted leaves the manager,
 * and from then on moves only through its collection: Tick advances the shared clock in the base
 * class, then gives each running member that is due the step that brings it level. GoTo places the
 * members directly instead, and Reverse turns them along with the collection. Chain and flow
 * differ only in how they choose start times; both keep the items ordered by start time, which the
 * walks in GoTo depend on.
 */
#include "util/tweening/tween_collection.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "util/tweening/tween_manager.h"

namespace tarnbury {

// The manager's defaults are read at construction, so changing them later does not touch a config
// that already exists.
ZorTweenCollectionConfig::ZorTweenCollectionConfig()
    : loopType(ZorTweenManager::defaultLoopType), updateType(ZorTweenManager::defaultUpdateType) {}

ZorTweenCollectionConfig& ZorTweenCollectionConfig::SetLoops(int value) {
  loops = value;
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::SetLoops(int value, ZorLoopType type) {
  loops = value;
  loopType = type;
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::SetUpdateType(ZorUpdateType value) {
  updateType = value;
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::SetId(int value) {
  id = value;
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::OnInit(TweenCallback callback) {
  onInit = std::move(callback);
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::OnStart(TweenCallback callback) {
  onStart = std::move(callback);
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::OnLoopBegin(TweenCallback callback) {
  onLoopBegin = std::move(callback);
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::OnUpdate(TweenCallback callback) {
  onUpdate = std::move(callback);
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::OnLoopEnd(TweenCallback callback) {
  onLoopEnd = std::move(callback);
  return *this;
}
ZorTweenCollectionConfig& ZorTweenCollectionConfig::OnComplete(TweenCallback callback) {
  onComplete = std::move(callback);
  return *this;
}

// The total duration stays 0 until an item is admitted, as it depends on the summed or furthest
// item end. The loop-begin flag starts raised so that the first tick announces the first loop.
ZorTweenCollection::ZorTweenCollection(const ZorTweenCollectionConfig& config) {
  allowEvents = true;
  fireLoopBegin_ = true;
  id = config.id;
  loops_ = config.loops;
  updateType_ = config.updateType;
  loopType_ = config.loopType;
  onInit_ = config.onInit;
  onStart_ = config.onStart;
  onLoopBegin_ = config.onLoopBegin;
  onUpdate_ = config.onUpdate;
  onLoopEnd_ = config.onLoopEnd;
  onComplete_ = config.onComplete;
  timeScale = 1;
  state_ = State::Paused;
}

template <class C>
std::shared_ptr<C> ZorTweenCollection::Register(std::shared_ptr<C> collection) {
  ZorTweenManager::AddTween(collection);
  return collection;
}

// Uses new because the inherited constructor is not public and std::make_shared could not reach
// it.
std::shared_ptr<ZorTweenChain> ZorTweenChain::Make(const ZorTweenCollectionConfig& config) {
  return Register(std::shared_ptr<ZorTweenChain>(new ZorTweenChain(config)));
}

std::shared_ptr<ZorTweenFlow> ZorTweenFlow::Make(const ZorTweenCollectionConfig& config) {
  return Register(std::shared_ptr<ZorTweenFlow>(new ZorTweenFlow(config)));
}

// Stops at the first member that reports a removal, so one call changes at most one member. The
// item itself keeps its place on the timeline.
bool ZorTweenCollection::RemoveTweenProperty(const TweenProperty& property) {
  for (TweenFlowItem& item : flowItems_) {
    if (item.tween && item.tween->RemoveTweenProperty(property)) return true;
  }
  return false;
}

bool ZorTweenCollection::ContainsTweenProperty(const TweenProperty& property) const {
  return std::any_of(flowItems_.begin(), flowItems_.end(), [&](const TweenFlowItem& item) {
    return item.tween && item.tween->ContainsTweenProperty(property);
  });
}

std::vector<TweenPropertyPtr> ZorTweenCollection::AllTweenProperties() const {
  std::vector<TweenPropertyPtr> all;
  for (const TweenFlowItem& item : flowItems_) {
    if (!item.tween) continue;
    for (TweenPropertyPtr& property : item.tween->AllTweenProperties()) all.push_back(std::move(property));
  }
  return all;
}

std::vector<std::shared_ptr<ZorTween>> ZorTweenCollection::TweensWithTarget(const TweenTarget& target) const {
  std::vector<std::shared_ptr<ZorTween>> found;
  for (const TweenFlowItem& item : flowItems_) {
    if (auto single = std::dynamic_pointer_cast<ZorTween>(item.tween)) {
      if (single->target() == target) found.push_back(single);
    } else if (auto nested = std::dynamic_pointer_cast<ZorTweenCollection>(item.tween)) {
      for (auto& member : nested->TweensWithTarget(target)) found.push_back(member);
    }
  }
  return found;
}

// Members whose time has not come are set running too; the start and end tests in Tick hold them
// back.
void ZorTweenCollection::Play() {
  state_ = State::Running;
  for (TweenFlowItem& item : flowItems_) {
    if (item.tween) item.tween->Play();
  }
}

void ZorTweenCollection::Pause() {
  state_ = State::Paused;
  for (TweenFlowItem& item : flowItems_) {
    if (item.tween) item.tween->Pause();
  }
}

// Init, start and loop-begin callbacks run before the clock moves, the others after the members
// have moved, so an update callback sees the members at the new time. The base result is not
// needed, as state_ tells the same at the end.
bool ZorTweenCollection::Tick(float deltaTime) {
  if (!initilized_) OnInit();
  if (!started_) OnStart();
  if (fireLoopBegin_) OnLoopBegin();
  ZorTweenBase::Tick(deltaTime);
  const float c = CollectionTime();
  // The items may be ticked into callbacks that change nothing here, but walk a copy of the handles anyway.
  std::vector<TweenFlowItem> items = flowItems_;
  if (didIterateLastFrame_ && loopType_ == ZorLoopType::RestartFromBeginning) {
    // The member that plays first is reset last, so that its start values win on a shared target.
    const auto reset = [](TweenFlowItem& item) {
      if (!item.tween) return;
      // Rewinding a member is not playback, so its own callbacks are muted meanwhile and its
      // earlier setting is put back.
      const bool events = item.tween->allowEvents;
      item.tween->allowEvents = false;
      item.tween->Reset(true);
      item.tween->Play();
      item.tween->allowEvents = events;
    };
    if (reversed_) {
      std::for_each(items.begin(), items.end(), reset);
    } else {
      std::for_each(items.rbegin(), items.rend(), reset);
    }
  } else if (!RunsBackwards()) {
    for (TweenFlowItem& item : items) {
      if (!item.tween) continue;
      // Only ping-pong gets here right after a boundary. Members that finished the last pass are
      // turned round and set running again, or the state test below would skip them.
      if (didIterateLastFrame_ && state_ != State::Completed) {
        if (item.tween->reversed()) item.tween->Reverse();
        item.tween->Play();
      }
      if (item.tween->state() == State::Running && c >= item.startTime) {
        // The step is the gap between the collection's clock and the member's own, not deltaTime,
        // so no drift builds up. A member starting at 2 that has played 0.3 gets 0.2 when the
        // clock reads 2.5.
        item.tween->Tick(c - item.startTime - item.tween->totalElapsedTime());
      }
    }
  } else {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      TweenFlowItem& item = *it;
      if (!item.tween) continue;
      if (didIterateLastFrame_ && state_ != State::Completed) {
        if (!item.tween->reversed()) item.tween->Reverse();
        item.tween->Play();
      }
      if (item.tween->state() == State::Running && c <= item.endTime()) {
        // A reversed member counts down from its total but still takes a positive step. With start
        // 2, a member clock of 1 and a collection clock of 2.7, the gap is -0.3 and the step 0.3.
        item.tween->Tick(std::fabs(c - item.startTime - item.tween->totalElapsedTime()));
      }
    }
  }
  OnUpdate();
  if (fireLoopEnd_) OnLoopEnd();
  if (state_ == State::Completed) {
    OnComplete();
    return true;
  }
  return false;
}

void ZorTweenCollection::GoTo(float time, bool /*skipDelay*/) {
  time = std::clamp(time, 0.f, totalDuration_);
  if (time == totalElapsedTime_) return;
  JumpTo(time);
  // The base step is called by name: it works out the in-loop time without firing this
  // collection's callbacks or ticking its members.
  ZorTweenBase::Tick(0);
  const float c = CollectionTime();
  const int count = static_cast<int>(flowItems_.size());
  if (RunsBackwards()) {
    for (int i = 0; i < count && flowItems_[static_cast<std::size_t>(i)].endTime() < c; ++i)
      ChangeTimeForFlowItem(flowItems_[static_cast<std::size_t>(i)], c);
    for (int i = count - 1; i >= 0 && flowItems_[static_cast<std::size_t>(i)].endTime() >= c; --i)
      ChangeTimeForFlowItem(flowItems_[static_cast<std::size_t>(i)], c);
  } else {
    // Later members go back to their start first, then the begun ones follow in order, so the
    // latest begun is touched last. With starts 0, 1 and 2 and a time of 1.5, the order is third,
    // first, second.
    for (int i = count - 1; i >= 0 && flowItems_[static_cast<std::size_t>(i)].startTime > c; --i)
      ChangeTimeForFlowItem(flowItems_[static_cast<std::size_t>(i)], c);
    for (int i = 0; i < count && flowItems_[static_cast<std::size_t>(i)].startTime <= c; ++i)
      ChangeTimeForFlowItem(flowItems_[static_cast<std::size_t>(i)], c);
  }
}

void ZorTweenCollection::ChangeTimeForFlowItem(TweenFlowItem& flowItem, float time) {
  if (!flowItem.tween) return;
  ZorTweenBase& member = *flowItem.tween;
  const bool shouldBeReversed = reversed_ || isLoopingBackOnPingPong_;
  if (member.reversed() != shouldBeReversed) member.Reverse();
  // Times before the member's start become 0. Both ends of its span count as inside, so at the
  // joint of two chained members both are set playing.
  member.GoTo(std::max(0.f, time - flowItem.startTime), true);
  if (flowItem.startTime <= time && time <= flowItem.endTime()) {
    member.Play();
  } else {
    member.Pause();
  }
}

void ZorTweenCollection::Reverse() {
  ZorTweenBase::Reverse();
  const float c = CollectionTime();
  const bool backwards = reversed_ || isLoopingBackOnPingPong_;
  for (TweenFlowItem& item : flowItems_) {
    if (!item.tween) continue;
    if (item.tween->reversed() != reversed_) item.tween->Reverse();
    item.tween->Pause();
    // Only members with something left in the new direction play. Turning back at 1.5 in a chain
    // of three 1 s members runs the first two and pauses the third.
    if ((backwards && c >= item.startTime) || (!backwards && c <= item.endTime())) item.tween->Play();
  }
}

// An invalid member is refused without a log line, the other two cases with one. An endless item
// would push the collection's duration to infinity, which also rules out an endless delay.
bool ZorTweenCollection::Admit(const TweenFlowItem& item, const char* kind) const {
  if (item.tween && !item.tween->IsValid()) return false;
  if (std::isinf(item.duration)) {
    LogError("adding a Tween with infinite iterations to a {} is not permitted", kind);
    return false;
  }
  if (item.tween && item.tween->reversed() != reversed_) {
    LogError("adding a Tween that doesn't match the isReversed property of the {} is not permitted.", kind);
    return false;
  }
  return true;
}

// Must follow every change of duration_, since Tick and GoTo clamp to this total. Three loops of
// 2.5 s give 7.5 s.
void ZorTweenCollection::UpdateTotalDuration() {
  totalDuration_ = loops_ < 0 ? INFINITY : duration_ * static_cast<float>(loops_);
}

// The current duration is the new item's start, which places it right behind the last one. A null
// tween is ignored, and the chain is returned even when the item is refused.
ZorTweenChain& ZorTweenChain::Append(std::shared_ptr<ZorTweenBase> tween) {
  if (tween) Append(TweenFlowItem(duration_, std::move(tween)));
  return *this;
}

ZorTweenChain& ZorTweenChain::AppendDelay(float delay) {
  Append(TweenFlowItem(duration_, delay));
  return *this;
}

ZorTweenChain& ZorTweenChain::Prepend(std::shared_ptr<ZorTweenBase> tween) {
  if (tween) Prepend(TweenFlowItem(0, std::move(tween)));
  return *this;
}

ZorTweenChain& ZorTweenChain::PrependDelay(float delay) {
  Prepend(TweenFlowItem(0, delay));
  return *this;
}

void ZorTweenChain::Append(TweenFlowItem item) {
  if (!Admit(item, "TweenChain")) return;
  if (item.tween) {
    // Taken from the manager only once admitted, so that it is not advanced by both. It must be
    // running, because Tick passes over members in other states.
    ZorTweenManager::RemoveTween(*item.tween);
    item.tween->Play();
  }
  duration_ += item.duration;
  flowItems_.push_back(std::move(item));
  UpdateTotalDuration();
}

void ZorTweenChain::Prepend(TweenFlowItem item) {
  if (!Admit(item, "TweenChain")) return;
  if (item.tween) {
    ZorTweenManager::RemoveTween(*item.tween);
    item.tween->Play();
  }
  // Everything moves back to make room: starts 0 and 2 become 1.5 and 3.5 when 1.5 s are put in
  // front.
  for (TweenFlowItem& existing : flowItems_) existing.startTime += item.duration;
  item.startTime = 0;
  duration_ += item.duration;
  flowItems_.insert(flowItems_.begin(), std::move(item));
  UpdateTotalDuration();
}

ZorTweenFlow& ZorTweenFlow::Insert(float startTime, std::shared_ptr<ZorTweenBase> tween) {
  if (tween) Insert(TweenFlowItem(startTime, std::move(tween)));
  return *this;
}

void ZorTweenFlow::Insert(TweenFlowItem item) {
  if (!Admit(item, "TweenFlow")) return;
  if (item.tween) {
    ZorTweenManager::RemoveTween(*item.tween);
    item.tween->Play();
  }
  const float end = item.endTime();
  flowItems_.push_back(std::move(item));
  // The stable sort keeps members with equal start times in the order they were inserted.
  std::stable_sort(flowItems_.begin(), flowItems_.end(),
                   [](const TweenFlowItem& a, const TweenFlowItem& b) { return a.startTime < b.startTime; });
  // Members may overlap, so the furthest end counts, not the sum: an item ending at 2 leaves a
  // duration of 3 as it is.
  duration_ = std::max(duration_, end);
  UpdateTotalDuration();
}

}  // namespace tarnbury
