// Upgrade objects: a component that makes the scene show what belongs to one skill's current value (a
// building per stage, a parking space per purchased space), creating the object of each value from its
// table once, growing it in when the skill rises and telling a receiver; and timed constructions, a site
// that stands in for the finished object until a saved countdown runs out.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/persistent_property.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "util/serializable_dictionary.h"

namespace tarnbury {

class ParticleSystem;
class ZorUpgradeObject;
class ZorUpgradeObjectItem;

// Told of every object made from a value table, right after it is made and parented.
class IZorUpgradeObject {
 public:
  virtual void UpgradeObjectSpawned(ZorUpgradeObject& uo, Object& obj) = 0;

 protected:
  ~IZorUpgradeObject() = default;
};

// What the upgrade objects ask of the game's skills and yard, filled in by the layers that own them when a
// game starts; ResetCoreState empties them.
struct UpgradeObjectHooks {
  // The skill's table value at `index`, a negative index meaning its current level; -1 for an unknown skill.
  static inline std::function<double(std::string_view skill, int index)> gameDataValue;
  // Whether an object is a parking space, which the visibility pass shows again.
  static inline std::function<bool(const Object&)> isParkingSpace;
};

struct UpgradeDelayObjectDetail {
  // Seconds the construction takes; the default of the time left.
  float DelayTime = 0;
  // The template path of the construction site shown meanwhile.
  std::string gameobject;
  // Both made when the owner wakes, under the site template's name.
  std::shared_ptr<BoolPersistentProperty> buildFinish;
  std::shared_ptr<FloatPersistentProperty> residueDelayTime;
};

// Skill value to the template path of its object, and to its timed construction, in stored order.
using UpgradeObjectDictionary = SerializableDictionary<int, std::string>;
using UpgradeDelayObjectDictionary = SerializableDictionary<int, UpgradeDelayObjectDetail>;

class ZorUpgradeObject : public Component {
 public:
  // Children of `parent` ahead of the made objects that the visibility pass keeps in view up to the value.
  static constexpr int kLeadingChildren = 24;

  // Set by the receiver itself (a component that is an IZorUpgradeObject) when it wakes.
  Ref<Component> receiver;
  UpgradeObjectDictionary upgradeObjects;
  UpgradeDelayObjectDictionary upgradeDelayObjects;
  // Both the global level property's name and the skill's name.
  std::string skillLevelObservableName;
  // How many objects level changes have made; saved under "UpgradeCount" and the object's name.
  std::shared_ptr<IntPersistentProperty> upgradeCount;
  // Where made objects go; the component's own object when unset.
  Ref<Object> parent;
  Ref<Object> upgradeEffect;
  // Raised after each object made by a level change.
  Event<> upgradeEvent;
  // True: objects accumulate. False: one object is shown at a time.
  bool incrementUpgrade = true;
  // The timed constructions under way, by value.
  std::map<int, UpgradeDelayObjectDetail> allUpgradeObjectResidueTime;

  ZorUpgradeObject() = default;
  ZorUpgradeObject(const ZorUpgradeObject& other);

  template <class R>
  requires std::is_base_of_v<Component, R> && std::is_base_of_v<IZorUpgradeObject, R>
  void SetReceiver(R& r) { receiver = Ref<Component>(static_cast<Component&>(r)); }

  // The item of the level-th made object plays its effect.
  void PlayObjectItemEffect(int upgradeLevel);
  // Starts the timed construction of a value; nothing in the game calls it yet.
  void UpgradeObjectForLevel(int level);

  // The items of the made objects, in the order they were made (empty for an object without one).
  const std::vector<Ref<ZorUpgradeObjectItem>>& objectItems() const { return m_ObjectItems; }
  // The object made for a value, when it lives.
  Object* CreatedObject(int key) const;
  Object* normalObject() const { return normalObject_.TryGet(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitAllUpgradeObject(int level);
  int SkillLevelConvertObjectLevel(int level);
  void ShowNormalUpgradeObject(int level);
  void CountUpgradeObjectResidueTime();
  void HideUpgradeEffect();
  int CurrentValue() const;
  Object& Parent();
  // A copy of the template under `parent`, in the template's local placement; nullptr without a template.
  Object* Make(const std::string& path);
  void Replace(const std::string& path);
  void Report(Object& made);

  std::shared_ptr<DoublePersistentProperty> skillLevelObservable_;
  Ref<Object> normalObject_;
  std::vector<Ref<ZorUpgradeObjectItem>> m_ObjectItems;
  // Each value's object is made once: a level change back to a value already shown makes nothing more.
  std::map<int, Ref<Object>> created_;
  TimerHandle tick_;
};

// Base of the effects on an upgrade object.
class UpgradeEffect : public Component {
 public:
  virtual void PlayLoadEffect() = 0;
  virtual void PlayLoadAniamtion() = 0;
  virtual void OnUpdate() = 0;

 protected:
  void Update() final { OnUpdate(); }
};

// The effects of a made object, found when it wakes among its active descendants.
class ZorUpgradeObjectItem : public Component {
 public:
  std::vector<Ref<UpgradeEffect>> effects;
  void PlayAnimation();
  void PlayEffect();

 protected:
  void Awake() override;
};

// Grows the object in from nothing, and plays a particle burst on request.
class ZorUpgradeScaleEffect : public UpgradeEffect {
 public:
  static constexpr float kGrowSeconds = 0.7f;
  Ref<ParticleSystem> m_LoadEffectPs;

  void PlayLoadEffect() override;
  void PlayLoadAniamtion() override;
  void OnUpdate() override {}

 protected:
  void OnEnable() override;

 private:
  Vec3 m_OriginScale{1};
};

// On a construction site: binds to the time left that its owner saves under the site template's name.
class ZorUpgradeDelayModel : public Component {
 public:
  std::shared_ptr<FloatPersistentProperty> residueDelayTime;

 protected:
  void Start() override;
};

class TestUpgrade : public Component {
 public:
  std::shared_ptr<IntPersistentProperty> skill1;

 protected:
  void Awake() override;
};

}  // namespace tarnbury
