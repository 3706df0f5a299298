// The press-and-hold button that turns coins into one level of a named skill: a tap buys once, a held
// press buys again and again, and a finger that slides away hands the gesture to the list around it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <functional>
#include "core/properties/persistent_property.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

class Image;
class ScrollRect;

class ZorUpgradeSkillButton : public Component,
                              public PointerClickHandler,
                              public PointerDownHandler,
                              public PointerUpHandler,
                              public BeginDragHandler,
                              public EndDragHandler,
                              public DragHandler {
 public:
  // Firing-counter thresholds to the names of the global integers that count each section, in the order
  // they were configured.
  using SkillLevelObservableNameDictionary = std::vector<std::pair<int, std::string>>;

  Ref<Image> image;
  float clickTime = 0;
  bool isClickDown = false;
  bool isLongPress = false;
  // Run at every firing, whether or not a level follows.
  std::function<void()> clickAction;
  Event<> clickActionEvent;
  bool useUpgradeSkill = true;
  SkillLevelObservableNameDictionary skillLevelObservableNameDict;
  std::vector<std::shared_ptr<IntPersistentProperty>> skillLevelObservable;
  // The skill this button levels, a GameData skill name.
  std::string skillName;

  float OnceClickSmallScale = 0.7f;
  float OnceClickSmallDuration = 0.15f;
  float OnceClickBiggerScale = 1.2f;
  float OnceClickBiggerDuration = 0.15f;
  float OnceClickNormalScale = 1;
  float OnceClickNormalDuration = 0.15f;
  float LongPressBiggerScale = 1.2f;
  float LongPressBiggerDuration = 0.15f;
  float LongPressSmallScale = 0.9f;
  float LongPressSmallDuration = 0.15f;
  float LongPressTime = 1.5f;
  // First-click mode: a press fires shortly after it begins and again on release.
  bool hasFirstClick = false;
  float FirstClickDelay = 0.2f;
  std::shared_ptr<IntPersistentProperty> currentUpgradeLevelObservable;
  std::shared_ptr<IntPersistentProperty> currentUpgradeSectionObservable;
  bool disableUpEvent = false;
  Ref<ScrollRect> parentScrollRect;
  Vec2 pointDownPostion{0};
  float pointerDragAllowances = 20;

  // Level below the maximum and the coins cover the cost of the next level; equal coins pass.
  static bool CanUpgrade(const std::string& skill);

  void OnPointerClick(PointerEvent& event) override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  // Cancels the press, as sliding away does.
  void OnDrag();

  // Firings so far; for tests and the driver.
  int firings() const { return firings_; }

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  // A button that is hidden (its row reached the maximum, its panel closed) never hears its release.
  void OnDisable() override;

 private:
  void ClickEvent();
  void LongPress();
  void Cancel();
  bool SetParentScrollRect();
  void ScaleTo(float scale, float seconds, std::function<void()> then = {});

  TimerHandle firstClick_;
  int firings_ = 0;
  bool started_ = false;
};

}  // namespace tarnbury
