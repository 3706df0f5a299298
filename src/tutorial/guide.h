// The tutorial framework: a Guide is a tutorial made of ordered GuideSteps, and the GuideManager starts the
// waiting tutorials one at a time as their triggers come true. A step highlights what it points at on the
// guide canvas, shows its hint, and ends when its own test holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base_manager.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;

class GuideStep : public Component {
 public:
  // Scene paths of what the step highlights; the step shows only once all are found.
  std::vector<std::string> targetPaths;
  // The hint shown while the step is up: a dialog or a pointer; empty shows none.
  std::string hintPrefabPath;
  // The canvas stays up when the step ends: the next step follows at once.
  bool hasNextGuide = false;
  // Shows in the late pass and ends itself in the per-frame pass; a forced completion does nothing.
  bool reverseShowHide = false;
  std::vector<Ref<Object>> highlightTargets;
  // Set once the step has shown itself; never cleared.
  bool active = false;

  virtual bool IsReady() const;
  virtual bool IsCompleted() = 0;
  virtual void OnHighlightTarget(Object& /*target*/) {}
  virtual void OnUnhighlightTarget(Object& /*target*/) {}
  // Ends the step: the canvas is cleared (and hidden unless the next step follows) and the step's object
  // goes inactive.
  void ForceComplete();

 protected:
  void Update() override;
  void LateUpdate() override;
  // The object a target path names; the default looks it up in the scene among active objects.
  virtual Object* FindTarget(const std::string& path) const;
  // Whether a world target has stopped moving on the screen, so that a highlight placed now stays over it.
  bool WorldTargetsSettled();
  // Closes the panels over the lot when a target is on the lot; true once nothing covers it.
  bool ClearViewOfTheLot();

 private:
  void CollectTargets();
  void ShowHighlight();
  void EndStep();

  std::vector<Rect> lastScreenRects_;
};

class Guide : public Component {
 public:
  std::vector<GuideStep*> steps;
  int stepIndex = 0;
  bool canNext = true;
  // Steps (by object name) that wait `delayGuideTime` before they show; the cost name at the same index
  // names a skill whose next level is credited when the step starts.
  std::vector<std::string> delayGuideStepNames;
  std::vector<std::string> delayGuideCostNames;
  std::vector<float> delayGuideTimes;
  float delayGuideTime = 0;

  GuideStep* currentStep() const;
  // Whether the tutorial should start now.
  virtual bool Check();
  virtual bool IsCompleted();
  virtual void OnComplete();
  // Started and not yet through its last step.
  bool running() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool delaysMade_ = false;
};

class GuideManager : public BaseManager<GuideManager> {
 public:
  static constexpr double kCheckInterval = 0.5;

  // Templates of the tutorials, in the order their triggers are tested.
  std::vector<std::string> guidePaths;
  // Waiting tutorials; one leaves when it starts.
  std::vector<Guide*> guides;

  void LoadGuides();
  // Hands the camera's anchors under "Anchors" (bornPos, entrancePos and the others) to the tutorial flags.
  void LinkAnchors();
  // The tutorial that runs now, if any.
  Guide* runningGuide() const;

 protected:
  void Initialize() override;

 private:
  Routine CheckGuides();
  void CheckOnce();

  std::vector<Ref<Guide>> started_;
};

// The skill's cost at its current level, credited so that the player holds at least the cost on top of
// the coins held (all of the cost while the coins are not negative).
void CreditNextLevelCost(std::string_view skill);
// Tops the coins up to the skill's current cost.
void TopUpToCost(std::string_view skill);

}  // namespace tarnbury
