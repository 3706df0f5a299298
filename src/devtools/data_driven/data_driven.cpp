/*
 * Runs the fight by linking components to named records and letting observers react to their
 * values. The managers index the records by name and create their levels and timers, so their
 * Initialize has to run before roles, buttons and casts look anything up. Role::Update charges an
 * attack whose damage lands through OnHit once the swing ends. Skill::Cast adds a skill component
 * and starts its record's timers, which SkillManager::Update counts down. Those shared timers
 * drive the button's cover, the status icon and the skill's own end.
 */
#include "devtools/data_driven/data_driven.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/widgets/number_text.h"
#include "util/tween/component_tweens.h"
#include "util/tween/hash_tween.h"
#include "util/zor_random.h"

namespace tarnbury::TestDataDriven {

namespace {
// A function-local static is built on first use, so the map exists even when the registrations
// below run during static initialization.
std::map<std::string, Skill::Maker, std::less<>>& SkillClasses() {
  static std::map<std::string, Skill::Maker, std::less<>> classes;
  return classes;
}

template <class S>
bool RegisterSkill(const char* className) {
  // The lambda fixes the concrete type S at compile time, so Skill::Cast can add a skill knowing
  // only its class name.
  Skill::RegisterClass(className, [](Object& target) -> Skill& { return target.Add<S>(); });
  return true;
}
// The flags exist for the side effect of their initializers. Each string has to equal what
// Datum::className() builds: a record named "Fury" gives "TestDataDriven.SkillFury".
[[maybe_unused]] const bool kFuryRegistered = RegisterSkill<SkillFury>("TestDataDriven.SkillFury");
[[maybe_unused]] const bool kSmashRegistered = RegisterSkill<SkillSmash>("TestDataDriven.SkillSmash");

// Starts at 1 so that an unmodified factor leaves damage and attack speed as the level alone gives
// them.
std::shared_ptr<FloatObservableState> UnitState() { return MakeProperty<FloatObservableState>(1.f); }
}  // namespace

// ---- records

float RoleManager::Datum::health() const {
  // Worked out on each call, so a raised level counts at once. With the default factors, level 2
  // gives 100 + 10 * 2 = 120; a missing level counts as 0.
  return healthFactor2 + healthFactor1 * static_cast<float>(level ? level->Value() : 0);
}
float RoleManager::Datum::damage() const {
  // The global factor multiplies the whole sum: by default, level 2 with a factor of 1 gives (1 *
  // 2 + 3) * 1 = 5.
  return (damageFactor1 * static_cast<float>(level ? level->Value() : 0) + damageFactor2) *
         (damageGlobalFactor ? damageGlobalFactor->FinalValue() : 1);
}
float RoleManager::Datum::attackSpeed() const {
  // The default atkSpdFactor1 is 0, so unless a record sets it, only the global factor changes the
  // speed.
  return (atkSpdFactor1 * static_cast<float>(level ? level->Value() : 0) + atkSpdFactor2) *
         (atkSpdGlobalFactor ? atkSpdGlobalFactor->FinalValue() : 1);
}

void RoleManager::Initialize() {
  for (Datum& datum : roleData) {
    datum.level = MakeProperty<IntPersistentProperty>(datum.name, 0, false);
    // A factor already set on the record is kept; only a missing one gets the neutral state.
    if (!datum.damageGlobalFactor) datum.damageGlobalFactor = UnitState();
    if (!datum.atkSpdGlobalFactor) datum.atkSpdGlobalFactor = UnitState();
    // The map points into roleData, so the vector must not grow, shrink or be reordered after
    // this. If two records share a name, the later one wins.
    roles[datum.name] = &datum;
  }
}

float SkillManager::Datum::effect() const {
  // With the default factors, level 0 gives 10 and level 1 gives 120; duration and cooldown follow
  // the same pattern.
  return effecityFactor2 + effecityFactor1 * static_cast<float>(level ? level->Value() : 0);
}
float SkillManager::Datum::duration() const {
  return durationFactor2 + durationFactor1 * static_cast<float>(level ? level->Value() : 0);
}
float SkillManager::Datum::cooldown() const {
  return cooldownFactor2 + cooldownFactor1 * static_cast<float>(level ? level->Value() : 0);
}

void SkillManager::Initialize() {
  for (Datum& datum : skillData) {
    datum.level = MakeProperty<IntPersistentProperty>(datum.name, 0, true);
    // Both timers start at zero, which finished() and cooledDown() read as done, so a skill counts
    // as ready before its first cast.
    datum.durationTime = MakeProperty<FloatObservableProperty>(0.f);
    datum.cooldownTime = MakeProperty<FloatObservableProperty>(0.f);
    skills[datum.name] = &datum;
  }
}

void SkillManager::Update() {
  const auto step = static_cast<float>(engine().time().deltaTime);
  for (Datum& datum : skillData) {
    // Initialize sets both timers together, so this one check also covers cooldownTime.
    if (!datum.durationTime) continue;
    // Clamped so the last step lands exactly on 0: with 0.01 left and a step of 0.016 the value is
    // 0, not -0.006. A timer already at zero is not written again.
    if (!datum.finished()) datum.durationTime->SetValue(std::max(0.f, datum.durationTime->Value() - step));
    if (!datum.cooledDown()) datum.cooldownTime->SetValue(std::max(0.f, datum.cooldownTime->Value() - step));
  }
}

// ---- roles

void Role::Start() {
  rect_ = object().Get<RectTransform>();
  RoleManager* manager = RoleManager::instance();
  if (manager) {
    // The object's name is the key, so a role object must be named exactly like its record.
    if (auto found = manager->roles.find(object().name()); found != manager->roles.end())
      datum = found->second;
  }
  // Without a record health stays null, which makes dead() true and keeps Update from touching the
  // unset attackTime.
  if (!datum) {
    LogError("No role record for {}", object().name());
    return;
  }
  health = MakeProperty<FloatObservableProperty>(datum->health());
  health->AddObserver(this, [this](const float& value) {
    // Divides by the maximum of the moment. If the level rises from 0 to 1 while health is 100,
    // the next change is measured against 110 instead of 100.
    if (Image* bar = healthBar.TryGet()) bar->SetFillAmount(value / datum->health());
  });
  attackTime = MakeProperty<FloatObservableProperty>(0.f);
  attackTime->AddObserver(this, [this](const float& value) {
    if (Image* bar = actionBar.TryGet()) bar->SetFillAmount(value / datum->attackInterval);
  });
  if (Image* bar = healthBar.TryGet()) bar->SetFillAmount(1);
  if (Image* bar = actionBar.TryGet()) bar->SetFillAmount(0);
}

void Role::Update() {
  // A frozen role keeps its charge and resumes from it, since attackTime is left alone rather than
  // reset.
  if (!datum || dead() || freezing) return;
  // Attack speed scales the passing time, not the interval: with an interval of 3, speed 1 attacks
  // about every 3 seconds and speed 1.5 about every 2.
  float t = attackTime->Value() + static_cast<float>(engine().time().deltaTime) * datum->attackSpeed();
  if (t > datum->attackInterval) {
    Attack();
    // Carries the excess over, so 3.02 becomes 0.02 and frame length does not slow the rhythm. At
    // most one attack starts per frame.
    t -= datum->attackInterval;
  }
  attackTime->SetValue(t);
}

void Role::Attack() {
  Object* swinging = body.TryGet();
  // The hit is dealt when the swing completes, so a role without a body deals no damage.
  if (!swinging) return;
  Tweens& tweens = engine().Service<Tweens>();
  // The tween may end after the role or its body is gone, so the callback holds Refs and checks
  // them instead of keeping raw pointers.
  Ref<Role> self(*this);
  Ref<Object> held(*swinging);
  tweens.LocalRotate(*swinging, Euler(0, 0, 10), 0.25f).OnComplete([self, held] {
    Role* role = self.TryGet();
    if (!role) return;
    // Target and damage are read when the blow lands, so a level raised during the swing already
    // counts.
    if (Role* victim = role->target.TryGet(); victim && role->datum) victim->OnHit(role->datum->damage());
    if (Object* back = held.TryGet())
      role->engine().Service<Tweens>().LocalRotate(*back, Euler(0, 0, 0), 0.25f);
  });
}

void Role::OnHit(float damage) {
  // Health is null until Start has found a record; hits before that are ignored.
  if (!health) return;
  if (RectTransform* rect = rect_.TryGet()) {
    const Rect area = rect->rect();
    Random& random = ZorRandom::generator();
    // Picks a random point in the role's rectangle, in local space, for the hit mark; the damage
    // number below goes to the centre instead.
    const Vec2 local{random.Range(area.x, area.x + area.width), random.Range(area.y, area.y + area.height)};
    const Mat4 toWorld = object().transform().localToWorld();
    Vec3 at = Vec3(toWorld * Vec4(local, 0, 1));
    at.z = 0;
    if (PunchSpawner* punches = PunchSpawner::instance()) punches->Spawn(at);
    const Vec3 centre = Vec3(toWorld * Vec4(area.x + area.width / 2, area.y + area.height / 2, 0, 1));
    if (HurtTextSpawner* numbers = HurtTextSpawner::instance()) numbers->Spawn(centre, damage);
  }
  // Damage equal to the remaining health kills. Health is set to 0 before Die, so dead() is
  // already true inside an override.
  if (damage >= health->Value()) {
    health->SetValue(0);
    Die();
  } else {
    health->SetValue(health->Value() - damage);
  }
}

void Role::OnCastSkill(const std::string& skillName) {
  if (SkillStateSpawner* spawner = skillStateSpawner.TryGet()) spawner->Spawn(skillName);
}

void Player::OnHit(float damage) {
  // Pushes the player down, while Enemy pushes up, before the shared damage handling. SkillSmash
  // also hits through this virtual method, so its blow shows the same recoil.
  engine().Service<Tweens>().PunchPosition(object(), {0, -10, 0}, 0.5f);
  Role::OnHit(damage);
}

void Enemy::OnHit(float damage) {
  engine().Service<Tweens>().PunchPosition(object(), {0, 10, 0}, 0.2f);
  Role::OnHit(damage);
}

// ---- skills

void Skill::RegisterClass(std::string className, Maker make) {
  // Registering a name again replaces its earlier maker.
  SkillClasses()[std::move(className)] = std::move(make);
}

// Resolves in two steps: the name finds the record, then the record's class name finds the maker.
// The component is added only once both are known, so a failed cast leaves the target unchanged.
bool Skill::Cast(Object& target, const std::string& name) {
  SkillManager* manager = SkillManager::instance();
  if (!manager) return false;
  auto found = manager->skills.find(name);
  if (found == manager->skills.end()) {
    LogError("No skill named {}", name);
    return false;
  }
  SkillManager::Datum* datum = found->second;
  auto maker = SkillClasses().find(datum->className());
  LogInfo("datum.type={}", maker == SkillClasses().end() ? std::string("none") : maker->first);
  if (maker == SkillClasses().end()) return false;
  Skill& skill = maker->second(target);
  // The datum has to be set before Cast, which returns at once without it. Cast also uses role, so
  // Awake must have run by the time the maker returns.
  skill.datum = datum;
  skill.Cast();
  return true;
}

void Skill::Awake() { role = object().Get<Role>(); }

void Skill::Cast() {
  if (!datum) return;
  observer_ = datum->durationTime->AddObserver(this, [this](const float& left) { OnDurationChanged(left); });
  // Set only after observer_ holds its id, so a notification arriving during AddObserver, when the
  // timer may still be zero, cannot end the skill.
  observing_ = true;
  datum->durationTime->SetValue(datum->duration());
  datum->cooldownTime->SetValue(datum->cooldown());
  if (Role* owner = role.TryGet()) owner->OnCastSkill(datum->name);
  OnCast();
}

// Runs on timer changes and acts only when the time is up. The effect is undone first, then the
// observer is removed, because the timer belongs to the record and outlives this component.
void Skill::OnDurationChanged(float) {
  if (!observing_ || !datum->finished()) return;
  Finish();
  observing_ = false;
  datum->durationTime->RemoveObserver(observer_);
  Destroy(*this);
}

void SkillFury::OnCast() {
  Role* owner = role.TryGet();
  if (!owner || !owner->datum) return;
  // The strength is fixed at cast time; a level raised while Fury runs counts from the next cast.
  // The pointer is kept so that OnFinish removes this very modifier.
  if (!modifier) modifier = std::make_shared<StateModifier>(StateModifier::Type::PercentAdd, datum->effect());
  owner->datum->atkSpdGlobalFactor->AddModifier(modifier);
  if (Object* found = object().Find("Holo")) {
    // Remembered so that OnFinish switches off the same object without searching again.
    holo = *found;
    if (Image* glow = found->Get<Image>()) glow->SetEnabled(true);
    if (TweenFade* fade = found->Get<TweenFade>()) fade->Play();
  }
}

void SkillFury::OnFinish() {
  if (Role* owner = role.TryGet(); owner && owner->datum && modifier)
    owner->datum->atkSpdGlobalFactor->RemoveModifier(modifier);
  if (Object* found = holo.TryGet()) {
    if (Image* glow = found->Get<Image>()) glow->SetEnabled(false);
    if (TweenFade* fade = found->Get<TweenFade>()) fade->Stop();
  }
}

void SkillSmash::OnCast() {
  if (Role* owner = role.TryGet()) {
    // At level 0 with the default factors this deals 10. The freeze then stops the attack charge
    // in Role::Update until OnFinish lifts it.
    owner->OnHit(datum->effect());
    owner->freezing = true;
  }
}

void SkillSmash::OnFinish() {
  if (Role* owner = role.TryGet()) owner->freezing = false;
}

// ---- the skill button and the status icons

SkillButton::Property SkillButton::FindObservableProperty() {
  // Asked first as the button is switched on, before the manager has woken: it answers from Start.
  if (SkillManager::HaveBeenDestroyedOrHaveNotInstantiated()) return nullptr;
  SkillManager* manager = SkillManager::instance();
  if (!manager) return nullptr;
  auto found = manager->skills.find(observableName);
  if (found == manager->skills.end()) return nullptr;
  // Besides answering with the property, the lookup stores the record that Start, UpdateValue and
  // the cover need.
  datum = found->second;
  return datum->cooldownTime;
}

void SkillButton::Start() {
  if (Text* label = text.TryGet()) label->SetText(observableName);
  // The returned property is not used here; datum, tested next, is set by the lookup in
  // FindObservableProperty.
  observableProperty();
  if (datum) {
    if (Button* own = button.TryGet()) {
      if (Object* face = own->object().Find("Face"); face && face->Get<Image>())
        face->Get<Image>()->SetColor(datum->color);
      own->onClick.Subscribe(this, &SkillButton::OnClick);
    }
    // The record's cooldown may still be running when the button starts, so the cover is shown
    // only in that case.
    if (Image* shade = cover.TryGet()) shade->object().SetActive(!datum->cooledDown());
  }
  ResetObserveTarget(nullptr);
}

void SkillButton::OnClick() {
  if (Object* on = target.TryGet()) Skill::Cast(*on, observableName);
  // UpdateValue ignores an inactive cover, so it is switched on here for the countdown to be
  // drawn.
  if (Image* shade = cover.TryGet()) shade->object().SetActive(true);
}

void SkillButton::UpdateValue(const float& cooldownLeft) {
  Image* shade = cover.TryGet();
  if (!shade || !shade->object().activeSelf() || !datum) return;
  // With 5 seconds left of 10 the cover is half full; a cooldown of 0 gives 0 instead of a
  // division by zero.
  shade->SetFillAmount(datum->cooldown() > 0 ? cooldownLeft / datum->cooldown() : 0);
  if (cooldownLeft <= 0) shade->object().SetActive(false);
}

void SkillState::Init(const std::string& skillName) {
  SkillManager* manager = SkillManager::instance();
  if (!manager) return;
  auto found = manager->skills.find(skillName);
  if (found == manager->skills.end()) return;
  datum = found->second;
  // An icon can be initialized again while it still watches an earlier skill, so that observer is
  // removed before observed_ is replaced.
  if (observed_) observed_->RemoveObserver(observer_);
  observed_ = datum->durationTime;
  observer_ = observed_->AddObserver(this, [this](const float& left) { OnTimeChanged(left); });
  if (Image* icon = object().Get<Image>()) icon->SetColor(datum->color);
  if (Image* shade = coverImage.TryGet()) shade->SetFillAmount(1);
  if (FloatText* seconds = timeText.TryGet()) seconds->SetTargetValue(datum->duration());
}

void SkillState::OnTimeChanged(float left) {
  if (!datum) return;
  if (Image* shade = coverImage.TryGet())
    shade->SetFillAmount(datum->duration() > 0 ? left / datum->duration() : 0);
  if (FloatText* seconds = timeText.TryGet()) seconds->SetTargetValue(left);
  // At zero the observer goes first and observed_ is reset, so neither OnDestroy nor a later Init
  // removes it a second time.
  if (!datum->finished()) return;
  observed_->RemoveObserver(observer_);
  observed_.reset();
  object().SetActive(false);
}

void SkillState::OnDestroy() {
  // The observer captures this icon, and the record can keep the timer alive longer, so it must
  // not stay registered.
  if (observed_) observed_->RemoveObserver(observer_);
}

// ---- hit effects

void Punch::Init(Vec3 position) {
  object().transform().SetPosition(position);
  // Scale and alpha are reset because an earlier use leaves the mark at full size and faded out.
  object().transform().SetLocalScale(Vec3{0});
  if (Image* mark = image.TryGet()) mark->SetColor(mark->color().WithAlpha(1));
  HashTween::ScaleTo(object(), *TweenArgs::Hash({"scale", Vec3{1}, "time", 0.2f}));
  // The fade waits for the 0.2-second growth and takes 0.3 more, so Recycle is reported after
  // about 0.5 seconds. The string has to match the name tested in ReceiveTweenReport.
  HashTween::FadeTo(object(), *TweenArgs::Hash({"alpha", 0.f, "time", 0.3f, "delay", 0.2f, "oncomplete",
                                                std::string("Recycle")}));
}

void Punch::Recycle() {
  HashTween::Stop(object(), "scale");
  HashTween::Stop(object(), "color");
  object().SetActive(false);
}

void HurtText::Init(Vec3 position, float damage) {
  object().transform().SetPosition(position);
  object().transform().SetLocalScale(Vec3{0});
  if (Text* number = text.TryGet()) {
    number->SetColor(number->color().WithAlpha(1));
    number->SetText(fmt::format("-{}", damage));
  }
  // easeOutBack overshoots full size briefly before settling, which gives the number its pop.
  HashTween::ScaleTo(object(), *TweenArgs::Hash({"scale", Vec3{1}, "time", 0.2f, "easetype",
                                                 static_cast<int>(TweenEaseType::easeOutBack)}));
  // The 0.5-second rise ends together with the delayed fade below (0.2 + 0.3), whose completion
  // hides the number.
  HashTween::MoveUIBy(object(), *TweenArgs::Hash({"amount", Vec3{0, 20, 0}, "time", 0.5f, "easetype",
                                                  static_cast<int>(TweenEaseType::easeInOutSine)}));
  // Kept as the record has it: the fade ends at full alpha, so the number stays until it is recycled.
  HashTween::FadeTo(object(), *TweenArgs::Hash({"alpha", 1.f, "time", 0.3f, "delay", 0.2f, "oncomplete",
                                                std::string("Recycle")}));
}

void HurtText::Recycle() {
  LogInfo("Recycle {}", object().name());
  object().SetActive(false);
}

SkillState* SkillStateSpawner::Spawn(const std::string& skillName) {
  SkillState* state = Create();
  // Create can return null, so each Spawn checks before calling Init and passes the null on to its
  // caller.
  if (state) state->Init(skillName);
  return state;
}

Punch* PunchSpawner::Spawn(Vec3 position) {
  Punch* punch = Create();
  if (punch) punch->Init(position);
  return punch;
}

HurtText* HurtTextSpawner::Spawn(Vec3 position, float damage) {
  HurtText* number = Create();
  if (number) number->Init(position, damage);
  return number;
}

}  // namespace tarnbury::TestDataDriven
