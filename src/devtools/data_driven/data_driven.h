// A small fight driven by data: two roles hit each other on a timer, with health, damage and attack speed
// from per-role records scaled by a stored level, and skills found by name, attached at run time and timed
// by the duration and cooldown of their own records.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/observable_state.h"
#include "core/properties/observer.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "util/pool/zor_pool.h"
#include "util/tween/hash_tween.h"

namespace tarnbury {

class Button;
class Image;
class RectTransform;
class Text;
class TweenFade;
class FloatText;

namespace TestDataDriven {

class RoleManager : public BaseManager<RoleManager> {
 public:
  struct Datum {
    std::string name;
    std::shared_ptr<IntPersistentProperty> level;
    float healthFactor1 = 10, healthFactor2 = 100;
    float damageFactor1 = 1, damageFactor2 = 3;
    std::shared_ptr<FloatObservableState> damageGlobalFactor;
    float attackInterval = 3;
    float atkSpdFactor1 = 0, atkSpdFactor2 = 1;
    std::shared_ptr<FloatObservableState> atkSpdGlobalFactor;

    float health() const;
    float damage() const;
    float attackSpeed() const;
  };

  std::vector<Datum> roleData;
  std::map<std::string, Datum*, std::less<>> roles;

 protected:
  void Initialize() override;
};

class SkillManager : public BaseManager<SkillManager> {
 public:
  struct Datum {
    std::string name;
    Color color{1, 1, 1, 1};
    std::shared_ptr<IntPersistentProperty> level;
    float effecityFactor1 = 110, effecityFactor2 = 10;
    float durationFactor1 = 110, durationFactor2 = 10;
    float cooldownFactor1 = 110, cooldownFactor2 = 10;
    std::shared_ptr<FloatObservableProperty> durationTime, cooldownTime;

    float effect() const;
    float duration() const;
    float cooldown() const;
    bool finished() const { return durationTime->Value() <= 0; }
    bool cooledDown() const { return cooldownTime->Value() <= 0; }
    std::string className() const { return "TestDataDriven.Skill" + name; }
  };

  std::vector<Datum> skillData;
  std::map<std::string, Datum*, std::less<>> skills;

 protected:
  void Initialize() override;
  void Update() override;
};

class SkillStateSpawner;

class Role : public Component {
 public:
  Ref<Object> body;
  Ref<Image> bodyImage, healthBar, actionBar;
  Ref<Role> target;
  bool freezing = false;
  RoleManager::Datum* datum = nullptr;
  std::shared_ptr<FloatObservableProperty> health, attackTime;
  Ref<SkillStateSpawner> skillStateSpawner;

  bool dead() const { return !health || health->Value() <= 0; }
  virtual void Attack();
  virtual void OnHit(float damage);
  virtual void Die() {}
  virtual void OnCastSkill(const std::string& skillName);

 protected:
  // The records are read once every object of the scene has woken, so that the managers are in place.
  void Start() override;
  void Update() override;

 private:
  Ref<RectTransform> rect_;
};

class Player : public Role {
 public:
  void OnHit(float damage) override;
};

class Enemy : public Role {
 public:
  void OnHit(float damage) override;
};

class Skill : public Component {
 public:
  SkillManager::Datum* datum = nullptr;
  Ref<Role> role;

  // Attaches the skill named `name` to `target` and casts it; false when no such skill or class exists.
  static bool Cast(Object& target, const std::string& name);
  // Adds the component of a skill's class name; the demo's skills register themselves.
  using Maker = std::function<Skill&(Object&)>;
  static void RegisterClass(std::string className, Maker make);

  virtual void Cast();
  virtual void Finish() { OnFinish(); }

 protected:
  void Awake() override;
  virtual void OnCast() = 0;
  virtual void OnFinish() = 0;

 private:
  void OnDurationChanged(float left);
  ListenerId observer_ = 0;
  bool observing_ = false;
};

class SkillFury : public Skill {
 public:
  Ref<Object> holo;
  std::shared_ptr<StateModifier> modifier;

 protected:
  void OnCast() override;
  void OnFinish() override;
};

class SkillSmash : public Skill {
 protected:
  void OnCast() override;
  void OnFinish() override;
};

// Casts its skill on `target`; the cover fills with the cooldown left.
class SkillButton : public Observer<float> {
 public:
  Ref<Object> target;
  Ref<Text> text;
  Ref<Button> button;
  Ref<Image> cover;
  SkillManager::Datum* datum = nullptr;

  void UpdateValue(const float& cooldownLeft) override;
  void OnClick();

 protected:
  Property FindObservableProperty() override;
  void Awake() override {}
  void Start() override;
};

// A status icon of a running skill, counting its seconds down.
class SkillState : public Component {
 public:
  Ref<FloatText> timeText;
  Ref<Image> coverImage;
  SkillManager::Datum* datum = nullptr;

  void Init(const std::string& skillName);

 protected:
  void OnDestroy() override;

 private:
  void OnTimeChanged(float left);
  std::shared_ptr<FloatObservableProperty> observed_;
  ListenerId observer_ = 0;
};

// A hit mark that pops up and fades.
class Punch : public Component, public TweenReportReceiver {
 public:
  void ReceiveTweenReport(std::string_view method, const TweenArg&) override {
    if (method == "Recycle") Recycle();
  }
  Ref<Image> image;
  void Init(Vec3 position);
  void Recycle();
};

// A damage number that jumps up and goes.
class HurtText : public Component, public TweenReportReceiver {
 public:
  void ReceiveTweenReport(std::string_view method, const TweenArg&) override {
    if (method == "Recycle") Recycle();
  }
  Ref<Text> text;
  void Init(Vec3 position, float damage);
  void Recycle();
};

class SkillStateSpawner : public ZorPool<SkillState, SkillStateSpawner> {
 public:
  SkillState* Spawn(const std::string& skillName);
};
class PunchSpawner : public ZorPool<Punch, PunchSpawner> {
 public:
  Punch* Spawn(Vec3 position);
};
class HurtTextSpawner : public ZorPool<HurtText, HurtTextSpawner> {
 public:
  HurtText* Spawn(Vec3 position, float damage);
};

}  // namespace TestDataDriven
}  // namespace tarnbury
