/*
 * Turns presses on an upgrade button into firings of ClickEvent, each of which runs the callbacks
 * and then buys one level if the skill allows it. A plain click fires once, a hold fires again
 * after every pulse of the scale animation, and with hasFirstClick set the firing comes from a
 * timer or the release instead. Cancel is the common way out: release, a long drag, disabling and
 * loss of focus all go through it. Drags are also passed to the enclosing scroll view, so a list
 * can be scrolled from on top of its buttons.
 */
#include "areas/zor_upgrade_skill_button.h"

#include <cmath>

#include "core/properties/observable_property.h"
#include "core/properties/persistent_property.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_rect.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"

namespace tarnbury {
namespace {

// Falls back to the global property when there is no wallet; ClickEvent makes the same choice when
// it takes the payment.
double Coins() {
  const DataManager* wallet = DataManager::instance();
  return wallet && wallet->dCoins ? wallet->dCoins->Value() : DoubleObservableProperty::GetValue("DCoins");
}

}  // namespace

// False without game data or at the top level. A price equal to the balance is affordable: 100
// coins buy a level that costs 100.
bool ZorUpgradeSkillButton::CanUpgrade(const std::string& skill) {
  const GameData* data = GameData::instance();
  if (!data) return false;
  const double level = data->GetGameDataCurrentLevel(skill);
  const double maximum = data->GetGameDataMaxLevel(skill);
  const double cost = data->GetGameDataCostValue(skill, -1);
  return level < maximum && cost <= Coins();
}

void ZorUpgradeSkillButton::Start() {
  if (!image) {
    if (Image* own = object().Get<Image>()) image = *own;
  }
  if (useUpgradeSkill) {
    currentUpgradeLevelObservable =
        MakeProperty<IntPersistentProperty>("currentUpgradeLevelObservable" + object().name(), 0, false);
    currentUpgradeSectionObservable =
        MakeProperty<IntPersistentProperty>("currentUpgradeSectionObservable" + object().name(), 0, false);
    // Counters that are found are packed to the front, so an index here is a rank among them, not
    // a place in the dictionary. The remaining slots stay null, which ClickEvent tests for.
    skillLevelObservable.assign(skillLevelObservableNameDict.size(), nullptr);
    std::size_t slot = 0;
    for (const auto& [threshold, name] : skillLevelObservableNameDict) {
      auto counter = std::dynamic_pointer_cast<IntPersistentProperty>(IntObservableProperty::GetGlobal(name));
      if (counter) skillLevelObservable[slot++] = std::move(counter);
    }
  }
  started_ = true;
}

void ZorUpgradeSkillButton::ClickEvent() {
  ++firings_;
  // The callbacks and the counters below run on every firing, even if no purchase follows.
  if (clickAction) clickAction();
  clickActionEvent.Invoke();
  if (useUpgradeSkill && currentUpgradeLevelObservable && currentUpgradeSectionObservable) {
    const int fired = currentUpgradeLevelObservable->Value() + 1;
    currentUpgradeLevelObservable->SetValue(fired);
    const int slots = static_cast<int>(skillLevelObservable.size());
    for (const auto& [threshold, name] : skillLevelObservableNameDict) {
      // With thresholds 5 and 10 and two slots, the fifth firing moves the section from 0 to 1;
      // the tenth leaves it at 1, the last slot. The firing that reaches a threshold already
      // counts towards the new section.
      if (threshold == fired && currentUpgradeSectionObservable->Value() < slots - 1)
        currentUpgradeSectionObservable->SetValue(currentUpgradeSectionObservable->Value() + 1);
    }
    const int section = currentUpgradeSectionObservable->Value();
    if (section >= 0 && section < slots && skillLevelObservable[section])
      skillLevelObservable[section]->SetValue(skillLevelObservable[section]->Value() + 1);
  }
  // Asked here because holds and timers arrive without a check, and the callbacks may have changed
  // the balance. A true result also means that GameData exists, which the dereference below relies
  // on.
  if (!CanUpgrade(skillName)) return;
  GameData& data = *GameData::instance();
  // Paying and levelling happen in one call, hence in one frame and one write of the save: a quit can
  // never keep the one without the other.
  const double cost = data.GetGameDataCostValue(skillName, -1);
  // The price was read before GameDataLevelUp, since afterwards the same call would refer to the
  // next level.
  if (DataManager* wallet = DataManager::instance(); wallet && wallet->dCoins) {
    wallet->dCoins->SetValue(wallet->dCoins->Value() - cost);
  } else {
    DoubleObservableProperty::SetValue("DCoins", Coins() - cost);
  }
  data.GameDataLevelUp(skillName);
}

void ZorUpgradeSkillButton::ScaleTo(float scale, float seconds, std::function<void()> then) {
  Object* target = image ? &image->object() : &object();
  auto tween = engine().Service<Tweens>().Scale(*target, scale, seconds);
  tween.SetOwner(*this);
  if (then) tween.OnComplete(std::move(then));
}

void ZorUpgradeSkillButton::OnPointerClick(PointerEvent& /*event*/) {
  if (!CanUpgrade(skillName)) return;
  // Each step starts when the one before it ends: shrink, overshoot, back to normal.
  ScaleTo(OnceClickSmallScale, OnceClickSmallDuration, [this] {
    ScaleTo(OnceClickBiggerScale, OnceClickBiggerDuration,
            [this] { ScaleTo(OnceClickNormalScale, OnceClickNormalDuration); });
  });
  // With hasFirstClick set, the press timer and the release do the firing, so the click itself
  // only animates.
  if (!hasFirstClick) ClickEvent();
}

void ZorUpgradeSkillButton::OnPointerDown(PointerEvent& /*event*/) {
  isClickDown = true;
  if (hasFirstClick) {
    // Drops a timer left from an earlier press, so at most one first click is waiting.
    firstClick_.Cancel();
    firstClick_ =
        engine().timers().After(this, FirstClickDelay, [this] { ClickEvent(); }, {.realtime = true});
  }
  disableUpEvent = false;
}

void ZorUpgradeSkillButton::OnPointerUp(PointerEvent& /*event*/) {
  // Comes first, so that a first click still waiting is dropped and the release fires in its
  // place.
  Cancel();
  if (hasFirstClick && !disableUpEvent) ClickEvent();
}

void ZorUpgradeSkillButton::Cancel() {
  isClickDown = false;
  isLongPress = false;
  clickTime = 0;
  firstClick_.Cancel();
}

void ZorUpgradeSkillButton::OnDrag() { Cancel(); }

void ZorUpgradeSkillButton::Update() {
  if (!isClickDown) return;
  clickTime += static_cast<float>(engine().time().deltaTime);
  // isLongPress lets a hold start the pulse chain only once; LongPress then repeats by itself.
  if (clickTime >= LongPressTime && !isLongPress) {
    LongPress();
    isLongPress = true;
  }
}

// One firing per pulse, so the two durations set the pace: 0.1 s each would give five a second.
// After a release the current pulse plays out, and the isClickDown test ends the chain.
void ZorUpgradeSkillButton::LongPress() {
  ScaleTo(LongPressBiggerScale, LongPressBiggerDuration, [this] {
    ScaleTo(LongPressSmallScale, LongPressSmallDuration, [this] {
      if (isClickDown) LongPress();
    });
  });
  ClickEvent();
}

// The search starts at the parent and the result is kept; while none is found, each call looks
// again.
bool ZorUpgradeSkillButton::SetParentScrollRect() {
  if (!parentScrollRect) {
    if (Object* parent = object().parent()) {
      if (ScrollRect* found = parent->GetInParent<ScrollRect>()) parentScrollRect = *found;
    }
  }
  return static_cast<bool>(parentScrollRect);
}

void ZorUpgradeSkillButton::OnBeginDrag(PointerEvent& event) {
  if (SetParentScrollRect()) {
    parentScrollRect->OnBeginDrag(event);
    // Once the drag belongs to the scroll view, letting go must not count as a click; the next
    // press clears the flag.
    disableUpEvent = true;
  }
  pointDownPostion = event.pressPosition;
}

void ZorUpgradeSkillButton::OnDrag(PointerEvent& event) {
  // Either axis alone can end the press. With an allowance of 10, a move of 8 on both axes keeps
  // it and 11 on one cancels it.
  if (std::abs(event.position.x - pointDownPostion.x) > pointerDragAllowances) Cancel();
  if (std::abs(event.position.y - pointDownPostion.y) > pointerDragAllowances) Cancel();
  if (SetParentScrollRect()) parentScrollRect->OnDrag(event);
}

void ZorUpgradeSkillButton::OnEndDrag(PointerEvent& event) {
  if (SetParentScrollRect()) parentScrollRect->OnEndDrag(event);
}

// The release may never reach a disabled button; without this, isClickDown would stay set and the
// hold would go on once it is enabled again.
void ZorUpgradeSkillButton::OnDisable() { Cancel(); }

void ZorUpgradeSkillButton::OnApplicationFocus(bool focused) {
  if (!focused) Cancel();
}

}  // namespace tarnbury
