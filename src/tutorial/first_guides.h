// The first three tutorials, which teach the dealership's loop in order: buying a car, selling it, and
// hiring a buyer who buys arriving cars; with their steps and the hints that act when shown or passed.
#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "tutorial/guide.h"
#include "tutorial/guide_hints.h"

namespace tarnbury {

class BuyCarPanel;
class Person;
class PersonSpawner;

// ---- what the tutorials share

class GuideStateManager;
// The flags; nullptr before the manager is up.
GuideStateManager* GuideFlags();
// The camera follows `target`: slowly over `snapSeconds`, or at once for 0.
void CameraFollow(Object* target, float snapSeconds);
void CameraStopFollow();
// The active scene is the game's.
bool InGameScene();
// An area is open and its level total reached, and no panel is open.
bool AreaReady(int area, int level);

// ---- buying

class BuyCarGuide : public Guide {
 public:
  Ref<PersonSpawner> personSpawner;
  bool Check() override;
};

class BuyCarGuideStepBorn : public GuideStep {
 public:
  float autoCompleteDelay = 1;
  double autoCompleteTime = 0;
  bool IsCompleted() override;

 protected:
  void OnEnable() override;
};
class BuyCarGuideStepBornDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};
// Its line is said by the pointer at the car that follows it, so it passes at once.
class BuyCarGuideStepBornDialog2 : public GuideStep {
 public:
  bool IsCompleted() override { return true; }
};
// Points at the car waiting at the buy point, whichever it is.
class BuyCarGuideStepClickCar : public GuideStep {
 public:
  static constexpr std::string_view kWaitingCar = "WaitingCar";
  bool IsCompleted() override;

 protected:
  Object* FindTarget(const std::string& path) const override;
};
class BuyCarGuideStepDiscount : public GuideStep {
 public:
  Ref<BuyCarPanel> buyCarPanel;
  bool IsCompleted() override;
};
class BuyCarGuideStepDiscountFinishDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};
class BuyCarGuideStepBuy : public GuideStep {
 public:
  bool IsCompleted() override;
};
class BuyCarGuideStepBoughtDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};

class BuyCarGuideStepBornHint : public Component {
 protected:
  void Start() override;
};
class BuyCarGuideStepBornDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;
};
class BuyCarGuideStepClickCarHint : public Component {
 protected:
  void Start() override;
};
class BuyCarGuideStepDiscountFinishDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;
};
class BuyCarGuideStepBoughtDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;

 protected:
  void Start() override;
};

// ---- selling

class SaleCarGuide : public Guide {
 public:
  Ref<PersonSpawner> personSpawner;
  bool Check() override;
};

class SaleCarGuideStepParkingBoughtCar : public GuideStep {
 public:
  bool IsCompleted() override;
};
// Points at the bought car: a tap beside it lands on its area's ground, wherever the area lies in view.
class SaleCarGuideStepClickZone : public GuideStep {
 public:
  static constexpr std::string_view kBoughtCar = "BoughtCar";
  bool IsCompleted() override;

 protected:
  Object* FindTarget(const std::string& path) const override;
};
class SaleCarGuideStepClickHireButton : public GuideStep {
 public:
  bool IsCompleted() override;
};
class SaleCarGuideStepClickCloseZoneButton : public GuideStep {
 public:
  bool IsCompleted() override;
};
class SaleCarGuideStepGenerateGuestDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};
class SaleCarGuideStepSellingCar : public GuideStep {
 public:
  bool IsCompleted() override;
};
class SaleCarGuideStepSaledCarDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};

class SaleCarGuideStepSaleCarStartDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;
};
class SaleCarGuideStepClickHireButtonUiHint : public Component {
 protected:
  void Start() override;
};
class SaleCarGuideStepGenerateGuestDialogHint : public DialogHint {
 public:
  Ref<Person> person;
  void HaveClickDialog() override;

 protected:
  void Start() override;
};
class SaleCarGuideStepSaledCarDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;
};

// ---- hiring

class HireAgentGuide : public Guide {
 public:
  int unlockAreaId = 1;
  int unlockAreaLevel = 8;
  Ref<PersonSpawner> personSpawner;
  bool Check() override;
};

class HireAgentGuideStepStartDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};
class HireAgentGuideStepClickMainBuilding : public GuideStep {
 public:
  bool IsCompleted() override;
};
class HireAgentGuideStepClickHireButton : public GuideStep {
 public:
  double nextCheck = 0;
  float checkInterval = 0.25f;
  bool IsCompleted() override;

 protected:
  void LateUpdate() override;
};
class HireAgentGuideStepClosePanel : public GuideStep {
 public:
  bool IsCompleted() override;
};
class HireAgentGuideStepHiredDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};

class HireAgentGuideStepStartDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;

 protected:
  void Start() override;
};
class HireAgentGuideStepHiredDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;
};

}  // namespace tarnbury
