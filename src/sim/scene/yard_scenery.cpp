/*
 * Keeps the yard's props in line with the saved progress and runs its small effects. Unlock props
 * are set up once, brought to the stored skill levels, and then changed by observers on the same
 * keys, where a key's position in the list is the index each prop receives. The booth and the
 * tablet watch shared state in the same way. Car shake and smoke puffs are animated per frame
 * through their scale, and the bonus car is started and stopped by broadcast messages and pays for
 * each click that hits it.
 */
#include "sim/scene/yard_scenery.h"

#include <cmath>

#include "core/properties/typed_properties.h"
#include "engine/motion/path_follower.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/timers.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "shell/message_channel.h"
#include "ui/indicators/money_indicator.h"
#include "util/random_source.h"

namespace tarnbury {
namespace {

constexpr std::string_view kBonusCarName = "TheEggs001_Car";
constexpr std::string_view kBonusStart = "TheEggs001_Start";
constexpr std::string_view kBonusEnd = "TheEggs001_End";
constexpr std::string_view kBonusPath = "TheEggs001_CarPath";
constexpr int kBonusCoins = 100;

// Takes the children in their scene order and no deeper; that order is what the unlock indices
// refer to.
std::vector<Ref<Object>> DirectChildren(const Object& parent) {
  std::vector<Ref<Object>> children;
  for (Object* child : parent.children()) children.emplace_back(*child);
  return children;
}

void SetShown(const Ref<Object>& object, bool shown) {
  if (Object* found = object.TryGet()) found->SetActive(shown);
}

// The scenery follows the managers that are there and makes none of its own.
template <class T>
T* Existing() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindByType<T>() : nullptr;
}

// Without game data each skill counts as level 0, that is, locked.
double SkillLevel(std::string_view skill) {
  GameData* data = Existing<GameData>();
  return data ? data->GetGameDataCurrentLevel(skill) : 0;
}

}  // namespace

// ---- unlock props

std::vector<ApperanceUnlockBase*> ApperanceUnlock::Apperances() {
  return object().GetAllInChildren<ApperanceUnlockBase>(true);
}

// OnInit must run on all props first, because it fills the lists that the later calls index.
// Recovery then goes through the keys in ascending order, which UnbuiltAreaManager depends on.
void ApperanceUnlock::Start() {
  const std::vector<ApperanceUnlockBase*> props = Apperances();
  for (ApperanceUnlockBase* prop : props) prop->OnInit();
  for (int i = 0; i < static_cast<int>(observerKeys.size()); ++i) {
    if (const auto level = DoubleObservableProperty::GetGlobal(observerKeys[i])) {
      // Fires on a change of the level without looking at its value, so OnUnlock has to bear being
      // repeated for the same index. The props are gathered afresh each time, as children may have
      // changed since Start.
      level->AddObserver(this, [this, i](double) {
        for (ApperanceUnlockBase* prop : Apperances()) prop->OnUnlock(i);
      });
    }
  }
  for (int i = 0; i < static_cast<int>(observerKeys.size()); ++i) {
    const bool unlocked = SkillLevel(observerKeys[i]) > 0;
    for (ApperanceUnlockBase* prop : props) prop->OnRecover(i, unlocked);
  }
}

void Parterre::OnInit() { parterres_ = DirectChildren(object()); }

void Parterre::OnLock(int index) {
  if (index >= 0 && index < static_cast<int>(parterres_.size())) SetShown(parterres_[index], false);
}

void Parterre::OnUnlock(int index) {
  if (index >= 0 && index < static_cast<int>(parterres_.size())) SetShown(parterres_[index], true);
}

// The first look stands for "nothing unlocked", so exactly one fence is shown from the start.
void FenceUnlock::OnInit() {
  fences_ = DirectChildren(object());
  for (const Ref<Object>& fence : fences_) SetShown(fence, false);
  current_ = fences_.empty() ? Ref<Object>() : fences_.front();
  SetShown(current_, true);
}

void FenceUnlock::OnUnlock(int index) {
  // A fence needs one look more than its keys; a key beyond them leaves the fence as it stands.
  if (index + 1 >= static_cast<int>(fences_.size()) || index < 0) return;
  SetShown(current_, false);
  // Key 0 brings the second look: with three looks, index 1 shows the last one and index 2 is
  // ignored above.
  current_ = fences_[index + 1];
  SetShown(current_, true);
}

void UnbuiltArea::Awake() { SetShown(obstacle, false); }
void UnbuiltArea::ObstacleEnable(bool enable) { SetShown(obstacle, enable); }

// The obstacle is switched by its own reference as well, so it goes even if it is not a child of
// this object.
void UnbuiltArea::Hidden() {
  object().SetActive(false);
  SetShown(obstacle, false);
}

void UnbuiltArea::Show() { object().SetActive(true); }

void UnbuiltAreaManager::OnInit() {
  unbuilts_.clear();
  for (UnbuiltArea* site : object().GetAllInChildren<UnbuiltArea>(true)) unbuilts_.emplace_back(*site);
  for (std::size_t i = 0; i < unbuilts_.size(); ++i) {
    // Only the first site starts with its obstacle; AreaUnlocked passes it on from site to site.
    if (UnbuiltArea* site = unbuilts_[i].TryGet()) site->ObstacleEnable(i == 0);
  }
}

void UnbuiltAreaManager::OnLock(int index) {
  if (index < 0 || index >= static_cast<int>(unbuilts_.size())) return;
  if (UnbuiltArea* site = unbuilts_[index].TryGet()) site->Show();
}

void UnbuiltAreaManager::OnUnlock(int index) {
  // A live unlock leaves the site standing for kClearDelay, whereas recovery at start clears it at
  // once.
  engine().timers().After(this, kClearDelay, [this, index] { AreaUnlocked(index); });
}

void UnbuiltAreaManager::OnRecover(int index, bool isUnlock) {
  if (isUnlock) {
    AreaUnlocked(index);
  } else {
    OnLock(index);
  }
}

// Clears a site and blocks the next one. With sites 0 and 1 of 4 unlocked, recovery turns on
// obstacle 1, hides it again with site 1 and ends with obstacle 2 alone. In the reverse order
// obstacle 1 would be left standing on a cleared site.
void UnbuiltAreaManager::AreaUnlocked(int index) {
  if (index < 0 || index >= static_cast<int>(unbuilts_.size())) return;
  if (UnbuiltArea* site = unbuilts_[index].TryGet()) site->Hidden();
  if (index + 1 < static_cast<int>(unbuilts_.size())) {
    if (UnbuiltArea* next = unbuilts_[index + 1].TryGet()) next->ObstacleEnable(true);
  }
}

// ---- the buyer's booth and the advert tablet

void BuildManager::Start() {
  GameDataManager* state = Existing<GameDataManager>();
  if (state && state->isUnLockHire) SetShown(hireBuilding, true);
  if (const auto hire = DoubleObservableProperty::GetGlobal("Hire")) {
    hire->AddObserver(this, [this](double level) {
      if (level >= 1) SetShown(hireBuilding, true);
      // Looked up again instead of captured, since the manager found at start may be gone when the
      // level changes.
      GameDataManager* now = Existing<GameDataManager>();
      if (now && now->isRunningbunnyGirlAds && now->isRunningbunnyGirlAds->Value()) ShowBunnyGirl(true);
    });
  }
  if (state && state->isRunningbunnyGirlAds) {
    state->isRunningbunnyGirlAds->AddObserver(this, [this](bool on) { ShowBunnyGirl(on); });
    if (state->isRunningbunnyGirlAds->Value()) ShowBunnyGirl(true);
  }
  if (state && state->unlockAdTablet) {
    SetShown(adTablet, state->unlockAdTablet->Value());
    // The particle is off for the state found at start and comes on only when the value changes
    // later.
    SetShown(adTabletParticle, false);
    state->unlockAdTablet->AddObserver(this, [this](bool unlocked) {
      SetShown(adTablet, unlocked);
      SetShown(adTabletParticle, true);
    });
  }
}

void BuildManager::ShowBunnyGirl(bool on) {
  SetShown(bunyGirl, on);
  if (Object* building = hireBuilding.TryGet()) {
    // The girl takes the place of the booth's model, so the two are never switched on together
    // here.
    if (Object* model = building->Find("Model")) model->SetActive(!on);
  }
}

void BuildManager::ShowBunyGirlEffect() {
  SetShown(bunyGirlEffect, true);
  engine().timers().After(this, 2.0, [this] { SetShown(bunyGirlEffect, false); });
}

// ---- the buy-point particle

void ParticleManager::ShowBuyCarParticle() { SetShown(buyCarParticle, true); }
void ParticleManager::HideBuyCarParticle() { SetShown(buyCarParticle, false); }

// ---- the cars' shake

void CarShakeAnim::OnEnable() { shakeStartCycleDiff = GameRandom().Range(0.f, 2 * kPi); }

// With the same z in all three scales the shake has no effect along z.
void CarShakeAnim::SetZ(float value) {
  shakeMaxScale.z = value;
  shakeMinScale.z = value;
  shakeOffScale.z = value;
}

void CarShakeAnim::Update() {
  if (!child) {
    if (object().children().empty()) return;
    child = *object().children().front();
  }
  Object* body = child.TryGet();
  if (!body) return;
  const float time = static_cast<float>(engine().time().time);
  // Maps the sine to 0..1 with shakeInterval as the period, which must not be 0. At phase 0, a
  // quarter of the interval gives 1, the largest scale, and three quarters give 0, the smallest.
  const float a = (std::sin(shakeStartCycleDiff + time * 2 * kPi / shakeInterval) + 1) / 2;
  const Vec3 shake = shakeMinScale + (shakeMaxScale - shakeMinScale) * a;
  // carShakeState blends the shake in: 0 holds shakeOffScale, 1 gives the full swing.
  body->transform().SetLocalScale(shakeOffScale + (shake - shakeOffScale) * carShakeState);
}

// ---- smoke

namespace {
// The puff swells to its full size over the first part of its life, then shrinks to nothing.
constexpr float kPuffSwell = 0.35f;
constexpr float kPuffStartScale = 0.3f;
constexpr float kPuffPeakScale = 1.15f;
}  // namespace

// Starts the life over on each enabling, so a puff can be used again.
void SmokePuff::OnEnable() {
  age_ = 0;
  transform().SetLocalScale(Vec3{kPuffStartScale});
}

void SmokePuff::Update() {
  age_ += static_cast<float>(engine().time().deltaTime);
  // A lifetime of 0 or less ends the puff on its first update.
  const float t = lifetime > 0 ? age_ / lifetime : 1;
  if (t >= 1) {
    if (ZorTransformPool* pool = object().GetInParent<ZorTransformPool>()) {
      pool->Recycle(object());
    } else {
      object().SetActive(false);
    }
    return;
  }
  // Both branches meet at 1.15 when t is 0.35. Halfway through the swell, at t = 0.175, the scale
  // is 0.725; halfway through the shrink, at t = 0.675, it is 0.575.
  const float scale = t < kPuffSwell ? kPuffStartScale + (kPuffPeakScale - kPuffStartScale) * (t / kPuffSwell)
                                     : kPuffPeakScale * (1 - (t - kPuffSwell) / (1 - kPuffSwell));
  transform().SetLocalScale(Vec3{scale});
}

SpawnSomkeEffectPool* SpawnSomkeEffectPool::instance() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  // Asked for by every person who appears: the last pool found is kept while it is still in play, so
  // that a full lot does not search the whole scene for each of them.
  static Ref<SpawnSomkeEffectPool> last;
  // The static reference can outlive an engine, so a pool of another engine does not count.
  if (SpawnSomkeEffectPool* pool = last.TryGet();
      pool && !pool->destroyed() && &pool->engine() == engine && pool->object().activeInHierarchy())
    return pool;
  SpawnSomkeEffectPool* found = engine->FindByType<SpawnSomkeEffectPool>();
  last = found ? Ref<SpawnSomkeEffectPool>(*found) : Ref<SpawnSomkeEffectPool>();
  return found;
}

void SpawnSomkeEffectPool::CreateAt(Vec3 position) {
  if (Object* puff = Create()) puff->transform().SetPosition(position);
}

// ---- the hidden bonus car

void TheEggs001::Start() {
  Message::Main().AddListener(
      kBonusStart, [this](const std::any&) { Begin(); }, this);
  Message::Main().AddListener(
      kBonusEnd,
      [this](const std::any&) {
        clickable_ = false;
        if (PathFollower* mover = mover_.TryGet()) mover->Stop();
      },
      this);
}

void TheEggs001::Update() {
  Input& input = engine().Service<Input>();
  if (keyEnabled && input.GetKeyDown("t")) Message::Broadcast(kBonusStart);
  if (!clickable_ || !input.GetMouseButtonDown(MouseButton::Left)) return;
  Camera* camera = nullptr;
  for (Camera* each : engine().Service<Renderer>().cameras()) {
    if (each->target) continue;
    // The first camera that draws to the window is the fallback, and a tagged one replaces it.
    if (!camera || each->object().CompareTag("MainCamera")) camera = each;
  }
  if (!camera) return;
  const auto hit = engine().Service<Physics>().Raycast(camera->ScreenToWorldRay(input.mousePosition()));
  if (!hit || !hit->collider) return;
  // The object hit by the ray must be the car itself, told by its name; another collider in the
  // way takes the click.
  if (hit->collider->object().name() == kBonusCarName) Click();
}

void TheEggs001::Begin() {
  counter_ = 0;
  clickable_ = true;
  if (!pathSet_) {
    Object* car = object().Find(kBonusCarName);
    PathFollower* mover = car ? car->Get<PathFollower>() : nullptr;
    // pathSet_ stays false here, so the next start message looks for the car again.
    if (!mover) return;
    mover_ = *mover;
    pathSet_ = true;
  }
  ZorAnalytics::LogEvent("TheEggs001", "Ask", "Ask");
  PathFollower* mover = mover_.TryGet();
  if (!mover) return;
  mover->object().SetActive(true);
  // Each run subscribes anew below; without this the listeners of earlier runs would pile up.
  mover->ClearWaypointListeners();
  mover->Follow(kBonusPath);
  // The clicks count only until the car reaches this waypoint or the end message comes.
  mover->OnWaypoint(1).Subscribe(this, [this] { clickable_ = false; });
}

void TheEggs001::Click() {
  const int before = counter_++;
  if (before == 0) {
    ZorAnalytics::LogEvent("TheEggs001", "Click", std::int32_t{1});
  } else if (before % 8 == 7) {
    // Besides the first click, each eighth is logged with its total: `before` 7 reports 8 and 15
    // reports 16.
    ZorAnalytics::LogEvent("TheEggs001", "Click", static_cast<std::int32_t>(before + 1));
  }
  // The coins are paid before the car is looked up, so a car that is gone costs only the
  // indicator.
  DataManager::Earn("DCoins", kBonusCoins, "TheEggs001");
  PathFollower* mover = mover_.TryGet();
  if (!mover) return;
  Random& random = GameRandom();
  // Scatters the indicators around the car so that quick clicks do not stack them in one spot.
  const Vec3 offset{random.Range(-randomRange, randomRange), 0, random.Range(-randomRange, randomRange)};
  MoneyIndicator::ShowMoneyIndicator(kBonusCoins, mover->object(), offset, false);
}

}  // namespace tarnbury
