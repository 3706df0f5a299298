/*
 * Makes and reveals the objects that belong to a skill's value, and runs timed constructions
 * beside them. Awake binds the saved properties; Start creates what the current value calls for
 * and only then observes the level property, so later changes run through
 * SkillLevelConvertObjectLevel. Both record what they make in created_, where CreatedObject looks
 * up whether a value's object still lives. UpgradeObjectForLevel starts timed constructions, which
 * a one-second timer counts down until ShowNormalUpgradeObject puts up the finished object. Effect
 * components grow a made object in and play its particles.
 */
#include "util/zor_upgrade_object.h"

#include <cmath>

#include "core/core_reset.h"
#include "engine/base/log.h"
#include "engine/motion/tweens.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "util/ext/string_extension.h"
#include "util/ext/transform_extension.h"

namespace tarnbury {
namespace {

// The hooks belong to one game: a restarted game in the same process fills them afresh.
[[maybe_unused]] const bool resetRegistered = (detail::AddCoreReset([] {
                                                 UpgradeObjectHooks::gameDataValue = nullptr;
                                                 UpgradeObjectHooks::isParkingSpace = nullptr;
                                               }),
                                               true);

// The global property of that name when one of this class is registered, else a new one. A second
// component or a scene loaded again thus shares the one property, instead of a second copy of the same
// saved entry that the registry does not know.
template <class P>
std::shared_ptr<P> GlobalPersistent(const std::string& key, typename P::ValueType fallback) {
  using Base = ObservableProperty<typename P::ValueType>;
  if (Base::IsRegistered(key)) {
    // A property of another class under the same key fails this cast and falls through to a new
    // one; an existing property keeps its value, whatever the fallback.
    if (auto existing = std::dynamic_pointer_cast<P>(Base::GetGlobal(key))) return existing;
  }
  return MakeProperty<P>(key, fallback, true);
}

}  // namespace

// Copies the setup only. The created objects, items, running constructions and timer start empty,
// so the copy makes its own in Awake and Start.
ZorUpgradeObject::ZorUpgradeObject(const ZorUpgradeObject& other)
    : Component(other),
      receiver(other.receiver),
      upgradeObjects(other.upgradeObjects),
      upgradeDelayObjects(other.upgradeDelayObjects),
      skillLevelObservableName(other.skillLevelObservableName),
      parent(other.parent),
      upgradeEffect(other.upgradeEffect),
      upgradeEvent(other.upgradeEvent),
      incrementUpgrade(other.incrementUpgrade) {}

void ZorUpgradeObject::Awake() {
  for (const auto& [key, unused] : upgradeDelayObjects) {
    UpgradeDelayObjectDetail& detail = *upgradeDelayObjects.Find(key);
    // Keys follow the site template's own name, as the site's delay model finds them again.
    const Object* site = engine().LoadTemplate(detail.gameobject);
    // Without a template the name is the path after its last slash: "sites/Barn" gives "Barn", and
    // a path with no slash is kept whole because npos + 1 is 0. Values naming the same site share
    // one countdown.
    const std::string name =
        site ? site->name() : detail.gameobject.substr(detail.gameobject.find_last_of('/') + 1);
    detail.buildFinish = GlobalPersistent<BoolPersistentProperty>(name + "buildFinish", false);
    detail.residueDelayTime =
        GlobalPersistent<FloatPersistentProperty>(name + "residueDelayTime", detail.DelayTime);
  }
  upgradeCount = GlobalPersistent<IntPersistentProperty>("UpgradeCount" + object().name(), 0);
  m_ObjectItems.reserve(static_cast<std::size_t>(upgradeObjects.Count()));
  if (!parent) parent = Ref<Object>(object());
}

void ZorUpgradeObject::Start() {
  skillLevelObservable_.reset();
  if (auto level = ObservableProperty<double>::GetGlobal(skillLevelObservableName)) {
    skillLevelObservable_ = std::dynamic_pointer_cast<DoublePersistentProperty>(level);
    if (!skillLevelObservable_) {
      LogError("The level property \"{}\" of {} is not a saved double", skillLevelObservableName, name());
    }
  }
  const int value = CurrentValue();
  allUpgradeObjectResidueTime.clear();
  if (!skillLevelObservable_) return;
  InitAllUpgradeObject(value);
  // The observer ignores the level it is handed and asks CurrentValue again, because the objects
  // are keyed by the skill's table value, not by its level.
  skillLevelObservable_->AddObserver(this,
                                     [this](const double&) { SkillLevelConvertObjectLevel(CurrentValue()); });
}

int ZorUpgradeObject::CurrentValue() const {
  if (!UpgradeObjectHooks::gameDataValue) return -1;
  const double value = UpgradeObjectHooks::gameDataValue(skillLevelObservableName, -1);
  // The fraction is dropped toward zero, 3.9 giving 3; NaN and infinity become -1, since
  // converting them to int is undefined.
  return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : -1;
}

Object& ZorUpgradeObject::Parent() {
  Object* p = parent.TryGet();
  return p ? *p : object();
}

Object* ZorUpgradeObject::Make(const std::string& path) {
  Object* made = engine().Instantiate(path, &Parent());
  if (!made) LogWarning("{} finds no template at \"{}\"", name(), path);
  return made;
}

void ZorUpgradeObject::Replace(const std::string& path) {
  if (Object* shown = normalObject_.TryGet()) DestroyImmediate(*shown);
  normalObject_ = Ref<Object>(Make(path));
}

void ZorUpgradeObject::Report(Object& made) {
  if (auto* told = dynamic_cast<IZorUpgradeObject*>(receiver.TryGet()))
    told->UpgradeObjectSpawned(*this, made);
}

Object* ZorUpgradeObject::CreatedObject(int key) const {
  const auto found = created_.find(key);
  return found == created_.end() ? nullptr : found->second.TryGet();
}

// Restores the scene without growing anything in, counting or raising upgradeEvent. When
// accumulating, keys 1, 2 and 3 at value 2 make objects 1 and 2; otherwise only an entry for
// exactly that value is shown.
void ZorUpgradeObject::InitAllUpgradeObject(int level) {
  if (incrementUpgrade) {
    for (const auto& [key, path] : upgradeObjects) {
      if (key > level || CreatedObject(key)) continue;
      Object* made = Make(path);
      if (!made) continue;
      created_[key] = Ref<Object>(*made);
      Report(*made);
      // An object without an item still adds an empty entry, which keeps the positions that
      // PlayObjectItemEffect indexes in step with the objects made.
      m_ObjectItems.emplace_back(made->Get<ZorUpgradeObjectItem>());
    }
    return;
  }
  const std::string* path = upgradeObjects.Find(level);
  if (!path || path->empty()) return;
  Replace(*path);
  created_[level] = normalObject_;
}

// Only the exact value is looked up, so a jump from 2 to 5 makes the object of 5 alone.
int ZorUpgradeObject::SkillLevelConvertObjectLevel(int level) {
  const std::string* path = upgradeObjects.Find(level);
  if (path && !CreatedObject(level)) {
    if (Object* made = Make(*path)) {
      upgradeCount->SetValue(upgradeCount->Value() + 1);
      created_[level] = Ref<Object>(*made);
      ZorUpgradeObjectItem* item = made->Get<ZorUpgradeObjectItem>();
      if (item) {
        item->PlayAnimation();
      } else {
        LogError("The upgrade object \"{}\" of {} has no item to grow it in", *path, name());
      }
      Report(*made);
      m_ObjectItems.emplace_back(item);
      upgradeEvent.Invoke();
    }
  }
  // Children ahead of the made ones stay in view up to the value; parking spaces and the objects made here
  // come back into view when the value returns.
  for (Object* child : ExtendTransform::GetChildren(Parent())) {
    // At value 3 the limit is 27: children from index 28 on are hidden, made ones included. A
    // child within the limit that is neither a parking space nor made here keeps the state it has.
    if (child->siblingIndex() > level + kLeadingChildren) {
      child->SetActive(false);
    } else if ((UpgradeObjectHooks::isParkingSpace && UpgradeObjectHooks::isParkingSpace(*child)) ||
               std::any_of(created_.begin(), created_.end(),
                           [child](const auto& entry) { return entry.second.TryGet() == child; })) {
      child->SetActive(true);
    }
  }
  return level;
}

void ZorUpgradeObject::ShowNormalUpgradeObject(int level) {
  const std::string* path = upgradeObjects.Find(level);
  if (!path || path->empty()) return;
  // Replace also removes the construction site, which UpgradeObjectForLevel leaves in
  // normalObject_.
  if (!incrementUpgrade) {
    Replace(*path);
    created_[level] = normalObject_;
    return;
  }
  if (CreatedObject(level)) return;
  if (Object* made = Make(*path)) {
    created_[level] = Ref<Object>(*made);
    Report(*made);
  }
}

void ZorUpgradeObject::UpgradeObjectForLevel(int level) {
  UpgradeDelayObjectDetail* detail = upgradeDelayObjects.Find(level);
  if (!detail || detail->gameobject.empty()) {
    ShowNormalUpgradeObject(level);
    return;
  }
  if (detail->buildFinish && detail->buildFinish->Value()) return;
  if (allUpgradeObjectResidueTime.contains(level)) {
    LogError("The construction of value {} on {} is already under way", level, name());
    return;
  }
  Replace(detail->gameobject);
  allUpgradeObjectResidueTime.emplace(level, *detail);
  // One repeating timer serves all constructions. Nothing in this class cancels it; with none
  // under way a tick loops over an empty map.
  if (!tick_.active()) {
    tick_ = engine().timers().After(this, 1.0, [this] { CountUpgradeObjectResidueTime(); }, {.repeat = true});
  }
}

void ZorUpgradeObject::CountUpgradeObjectResidueTime() {
  std::vector<int> finished;
  for (auto& [value, detail] : allUpgradeObjectResidueTime) {
    if (!detail.residueDelayTime || !detail.buildFinish) continue;
    // The test precedes the subtraction: 3 seconds go 3, 2, 1, 0 and the fourth tick finishes,
    // leaving -1 saved. Written as a negated comparison, it also ends on NaN.
    if (!(detail.residueDelayTime->Value() > 0)) {
      detail.buildFinish->SetValue(true);
      ShowNormalUpgradeObject(value);
      finished.push_back(value);
    }
  }
  for (auto& [value, detail] : allUpgradeObjectResidueTime) {
    if (detail.residueDelayTime) detail.residueDelayTime->SetValue(detail.residueDelayTime->Value() - 1);
  }
  // Erased only after both loops, since erasing an entry inside a range-for over the map would
  // invalidate its iterator.
  for (int value : finished) allUpgradeObjectResidueTime.erase(value);
}

void ZorUpgradeObject::PlayObjectItemEffect(int upgradeLevel) {
  if (m_ObjectItems.empty()) return;
  // Levels count from 1 and the vector from 0, so level 1 plays the first made object.
  const int index = upgradeLevel - 1;
  if (index < 0 || index >= static_cast<int>(m_ObjectItems.size())) {
    LogError("{} has no upgrade object {} to play", name(), upgradeLevel);
    return;
  }
  if (ZorUpgradeObjectItem* item = m_ObjectItems[static_cast<std::size_t>(index)].TryGet())
    item->PlayEffect();
}

void ZorUpgradeObject::HideUpgradeEffect() {
  if (Object* effect = upgradeEffect.TryGet()) effect->SetActive(false);
}

void ZorUpgradeObjectItem::Awake() {
  effects.clear();
  for (UpgradeEffect* effect : object().GetAllInChildren<UpgradeEffect>()) effects.emplace_back(*effect);
}

void ZorUpgradeObjectItem::PlayAnimation() {
  for (const Ref<UpgradeEffect>& effect : effects) {
    if (UpgradeEffect* e = effect.TryGet()) e->PlayLoadAniamtion();
  }
}

void ZorUpgradeObjectItem::PlayEffect() {
  for (const Ref<UpgradeEffect>& effect : effects) {
    if (UpgradeEffect* e = effect.TryGet()) e->PlayLoadEffect();
  }
}

void ZorUpgradeScaleEffect::OnEnable() {
  // PlayLoadAniamtion grows back to this scale, so it has to be read before that method sets the
  // scale to zero.
  m_OriginScale = transform().localScale();
  if (ParticleSystem* ps = m_LoadEffectPs.TryGet()) {
    ps->playOnEnable = false;
    ps->Stop();
  }
}

void ZorUpgradeScaleEffect::PlayLoadAniamtion() {
  transform().SetLocalScale(Vec3{0});
  engine().Service<Tweens>().Scale(object(), m_OriginScale, kGrowSeconds).SetEase(Ease::ElasticOut);
}

void ZorUpgradeScaleEffect::PlayLoadEffect() {
  if (ParticleSystem* ps = m_LoadEffectPs.TryGet()) ps->Play();
}

void ZorUpgradeDelayModel::Start() {
  // Must spell the same key as ZorUpgradeObject::Awake, which uses the template's name, hence the
  // clean-up of this copy's name. An unregistered key quietly leaves residueDelayTime null.
  const std::string key = StringExtension::RemoveGameObjectCloneString(name()) + "residueDelayTime";
  if (!ObservableProperty<float>::IsRegistered(key)) return;
  residueDelayTime =
      std::dynamic_pointer_cast<FloatPersistentProperty>(ObservableProperty<float>::GetGlobal(key));
  if (!residueDelayTime) LogError("The time left \"{}\" is not a saved float", key);
}

void TestUpgrade::Awake() { skill1 = GlobalPersistent<IntPersistentProperty>("skill1level", 0); }

}  // namespace tarnbury
