/*
 * Keeps the top-level tweens in one static list and drives them from the engine's update phases.
 * AddTween registers a tween, and HandleUpdateOfType ticks it, while it is running, in the pass
 * that matches its update type. The component is only the driver: RemoveTween switches it off when
 * the list empties, and the next AddTween switches it on again. Tweens on real time run from a
 * coroutine that ends once it finds the list empty.
 */
#include "util/tweening/tween_manager.h"

#include <algorithm>

#include "core/core_reset.h"
#include "engine/scene/engine.h"
#include "util/tweening/tween_collection.h"
#include "util/tweening/tween_config.h"
#include "util/tweening/tween_property.h"

namespace tarnbury {
namespace {

std::vector<TweenPtr>& List() {
  static std::vector<TweenPtr> list;
  return list;
}

// The static initialiser registers the reset once, on the first call. The values in the reset
// repeat the in-class defaults in the header and must change with them.
Ref<ZorTweenManager>& Held() {
  static Ref<ZorTweenManager> held;
  static const bool resets = [] {
    detail::AddCoreReset([] {
      List().clear();
      Held() = nullptr;
      ZorTweenManager::applicationIsQuitting = false;
      ZorTweenManager::duplicatePropertyRule = ZorDuplicatePropertyRuleType::None;
      ZorTweenManager::validateTargetObjectsEachTick = true;
      ZorTweenManager::defaultEaseType = ZorEaseType::Linear;
      ZorTweenManager::defaultLoopType = ZorLoopType::RestartFromBeginning;
      ZorTweenManager::defaultUpdateType = ZorUpdateType::Update;
    });
    return true;
  }();
  (void)resets;
  return held;
}

bool Listed(const ZorTweenBase& tween) {
  return std::any_of(List().begin(), List().end(), [&](const TweenPtr& own) { return own.get() == &tween; });
}

}  // namespace

const std::vector<TweenPtr>& ZorTweenManager::tweens() { return List(); }

ZorTweenManager* ZorTweenManager::Instance() {
  Ref<ZorTweenManager>& held = Held();
  if (ZorTweenManager* live = held.TryGet()) return live;
  // Checked before anything is cleared or made, so a late call during quitting can't bring a new
  // manager to life.
  if (applicationIsQuitting) return nullptr;
  // The tweens were the last manager's: it went with its engine.
  List().clear();
  Engine& engine = Engine::Current();
  if (ZorTweenManager* found = engine.FindByType<ZorTweenManager>()) {
    held = found;
    return found;
  }
  Object& object = engine.CreateObject("ZorTweenManager");
  ZorTweenManager& made = object.Add<ZorTweenManager>();
  engine.DontDestroyOnLoad(object);
  held = made;
  return &made;
}

// The flag change stays on the caller's config. The tween is returned even when AddTween declined
// to list it, so a returned pointer doesn't prove that the manager will run it.
std::shared_ptr<ZorTween> ZorTweenManager::To(TweenTarget target, float duration, ZorTweenConfig& config) {
  config.SetFromMode(false);
  std::shared_ptr<ZorTween> tween = ZorTween::Make(std::move(target), duration, config);
  AddTween(tween);
  return tween;
}

std::shared_ptr<ZorTween> ZorTweenManager::From(TweenTarget target, float duration, ZorTweenConfig& config) {
  config.SetFromMode(true);
  std::shared_ptr<ZorTween> tween = ZorTween::Make(std::move(target), duration, config);
  AddTween(tween);
  return tween;
}

void ZorTweenManager::AddTween(const TweenPtr& tween) {
  if (!tween || !tween->IsValid()) return;
  // Instance comes before the Listed check because it may clear a list left over from an earlier
  // manager.
  ZorTweenManager* manager = Instance();
  if (!manager || Listed(*tween)) return;
  auto* single = dynamic_cast<ZorTween*>(tween.get());
  if (duplicatePropertyRule != ZorDuplicatePropertyRuleType::None && single &&
      HandleDuplicatePropertiesInTween(*single)) {
    return;
  }
  List().push_back(tween);
  if (!manager->enabled()) manager->SetEnabled(true);
  // A from tween is ticked by zero at once instead of waiting for its first pass. With a given
  // value of 10 and a current value of 4, a named property starts at 10 and ends at 4.
  if (single && single->fromMode() && single->state() != ZorTweenBase::State::Paused) single->Tick(0);
  // The tween is already listed at this point, which the routine relies on: it ends as soon as it
  // finds the list empty.
  if (!manager->timeScaleIndependentUpdateIsRunning_ &&
      tween->updateType() == ZorUpdateType::TimeScaleIndependentUpdate) {
    manager->StartRoutine(manager->TimeScaleIndependentUpdate());
  }
}

// Matches by address. Erasing may release the last reference, so a caller that goes on using the
// tween must hold its own pointer.
bool ZorTweenManager::RemoveTween(const ZorTweenBase& tween) {
  std::vector<TweenPtr>& list = List();
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const TweenPtr& own) { return own.get() == &tween; });
  if (found == list.end()) return false;
  list.erase(found);
  if (list.empty()) {
    // Held, not Instance, so that removing a tween never creates a manager.
    if (ZorTweenManager* manager = Held().TryGet()) manager->SetEnabled(false);
  }
  return true;
}

std::optional<std::vector<TweenPtr>> ZorTweenManager::GetTweensById(int id) {
  std::vector<TweenPtr> found;
  for (const TweenPtr& tween : List()) {
    if (tween->id == id) found.push_back(tween);
  }
  if (found.empty()) return std::nullopt;
  return found;
}

std::vector<std::shared_ptr<ZorTween>> ZorTweenManager::GetTweensByTarget(const TweenTarget& target,
                                                                          bool traverseCollections) {
  std::vector<std::shared_ptr<ZorTween>> found;
  for (const TweenPtr& tween : List()) {
    if (auto single = std::dynamic_pointer_cast<ZorTween>(tween)) {
      if (single->target() == target) found.push_back(single);
    } else if (traverseCollections) {
      if (auto collection = std::dynamic_pointer_cast<ZorTweenCollection>(tween)) {
        for (auto& member : collection->TweensWithTarget(target)) found.push_back(member);
      }
    }
  }
  return found;
}

void ZorTweenManager::KillTweensByTarget(const TweenTarget& target) {
  for (const auto& tween : GetTweensByTarget(target, true)) tween->Destroy();
}

// True tells AddTween to drop the new tween. Under RemoveRunningProperty the match is taken out of
// the listed tween instead. Properties inside collections aren't compared.
bool ZorTweenManager::HandleDuplicatePropertiesInTween(const ZorTween& tween) {
  const std::vector<TweenPropertyPtr> properties = tween.AllTweenProperties();
  for (const auto& candidate : GetTweensByTarget(tween.target(), false)) {
    for (const TweenPropertyPtr& property : properties) {
      if (!candidate->ContainsTweenProperty(*property)) continue;
      if (duplicatePropertyRule == ZorDuplicatePropertyRuleType::DontAddCurrentProperty) return true;
      candidate->RemoveTweenProperty(*property);
      return false;
    }
  }
  return false;
}

void ZorTweenManager::HandleUpdateOfType(ZorUpdateType updateType, float deltaTime) {
  // A callback may add, remove or destroy tweens during the pass: walk a copy, skip what has left the list,
  // and leave what was added for the next pass.
  const std::vector<TweenPtr> pass = List();
  for (auto it = pass.rbegin(); it != pass.rend(); ++it) {
    const TweenPtr& tween = *it;
    if (!Listed(*tween)) continue;
    if (tween->state() == ZorTweenBase::State::Destroyed) {
      RemoveTween(*tween);
    } else if (tween->state() == ZorTweenBase::State::Running && tween->updateType() == updateType) {
      // A timeScale of 0.5 turns a step of 0.02 into 0.01. The state is read again after Tick
      // because a callback may have destroyed the tween. A finished tween without
      // autoRemoveOnComplete stays listed.
      if (tween->Tick(tween->timeScale * deltaTime) &&
          (tween->state() == ZorTweenBase::State::Destroyed || tween->autoRemoveOnComplete)) {
        RemoveTween(*tween);
        tween->Destroy();
      }
    }
  }
}

void ZorTweenManager::Update() {
  if (!List().empty())
    HandleUpdateOfType(ZorUpdateType::Update, static_cast<float>(engine().time().deltaTime));
}

void ZorTweenManager::LateUpdate() {
  if (!List().empty())
    HandleUpdateOfType(ZorUpdateType::LateUpdate, static_cast<float>(engine().time().deltaTime));
}

void ZorTweenManager::FixedUpdate() {
  if (!List().empty())
    HandleUpdateOfType(ZorUpdateType::FixedUpdate, static_cast<float>(engine().time().fixedDeltaTime));
}

void ZorTweenManager::OnApplicationQuit() {
  // Letting go of the manager and raising the flag both come before Destroy, so Instance returns
  // nullptr from then on instead of this dying component.
  Held() = nullptr;
  applicationIsQuitting = true;
  tarnbury::Destroy(object());
}

Routine ZorTweenManager::TimeScaleIndependentUpdate() {
  timeScaleIndependentUpdateIsRunning_ = true;
  double last = engine().clock().RealSeconds();
  while (true) {
    if (List().empty()) {
      // Cleared so that a later AddTween of this update type can start a fresh routine.
      timeScaleIndependentUpdateIsRunning_ = false;
      co_return;
    }
    const double now = engine().clock().RealSeconds();
    // Subtracted as doubles before narrowing: near 100000 seconds, neighbouring floats are about
    // 0.008 apart, too coarse for frame steps.
    const double step = now - last;
    last = now;
    HandleUpdateOfType(ZorUpdateType::TimeScaleIndependentUpdate, static_cast<float>(step));
    co_await NextFrame();
  }
}

}  // namespace tarnbury
