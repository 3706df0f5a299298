// The shared state of the tutorials: the dialogs the player has passed (kept across runs), the tutorials
// running now, the events of this run, and the scene anchors the tutorials aim the camera at. Every feature
// that waits for a tutorial reads these flags.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Car;

class GuideStateManager : public BaseManager<GuideStateManager> {
 public:
  // Dialogs passed, stored and not registered. The first three are cleared together at start-up unless
  // all three were passed; the others only ever turn true.
  BoolPersistentProperty& guideHavePassCarBoughtDialog() const { return *carBought_; }
  BoolPersistentProperty& guideHavePassCarSaledDialog() const { return *carSaled_; }
  BoolPersistentProperty& guideHavePassHiredAgentDialog() const { return *hiredAgent_; }
  BoolPersistentProperty& guideHavePassAdTabletFinishDialog() const { return *adTabletFinish_; }
  BoolPersistentProperty& guideHavePassFinalGuideFinishDialog() const { return *finalGuideFinish_; }
  BoolPersistentProperty& guideHavePassSpecialCarClickGameMoveToSpecialCar() const {
    return *specialCarMove_;
  }
  BoolPersistentProperty& guideHavePassSpecialCarClickGamePanelOpenedGuide() const {
    return *specialCarPanel_;
  }
  BoolPersistentProperty& guideHaveGetFreeCard() const { return *freeCard_; }

  // Tutorials started in this run; false at every start.
  BoolObservableProperty& guideHireAgentStarted() const { return *hireAgentStarted_; }
  BoolObservableProperty& guideAdTabletStarted() const { return *adTabletStarted_; }
  BoolObservableProperty& guideFinalGuideStarted() const { return *finalGuideStarted_; }
  BoolObservableProperty& guideSpecialCarClickGameMoveToSpecialCarStarted() const {
    return *specialCarStarted_;
  }

  // Events of this run.
  bool guideHavePassBuyCarGuideBornDialog = false;
  bool guideHavePassCarDiscountFinishDialog = false;
  bool guideHaveBuyFirstCar = false;
  bool guideHavePassCarSaleStartDialog = false;
  bool guideHaveGenerateFirstGuest = false;
  bool guideHaveSaleCar = false;
  bool guideHavePassHireAgentStartDialog = false;
  bool guideHavePassAdTabletStartDialog = false;
  bool guideCardsCanStart = false;
  bool guideHavePassCardGuideFirstDialog = false;
  bool guideHavePassCardGuideButtonScaleDownAnim = false;
  bool guideHaveGotNewCard = false;
  bool guideHavePassCardGuideFinishDialog = false;

  // Scene anchors, authored with the scene.
  Ref<Object> bornPos;
  Ref<Object> entrancePos;
  Ref<Car> boughtCar;  // the car bought last, set by the buy-car panel
  Ref<Object> firstGuestBornPos;
  Ref<Object> carParkingPos;
  Ref<Object> mainBuildingPos;
  Ref<Object> adTabletPos;
  Ref<Object> specialCarPos;
  std::vector<Ref<Object>> unlockNewAreaTargets;  // per cell of the expansion panel

  // A tutorial is running: started and its closing dialog not yet passed.
  bool OnHireAgentGuide() const;
  bool OnAdTabletGuide() const;
  bool OnFinalGuide() const;
  bool OnSpecialCarClickGameMoveToSpecialCarGuide() const;
  // Passed, or not running.
  bool HavePassOrNotOnHireAgentGuide() const;
  bool HavePassOrNotOnAdTabletGuide() const;

  // The buying, selling and hiring dialogs are all passed.
  bool FirstThreeGuidesPassed() const;
  // Saves the five main tutorials as passed, before the manager reads them: a player who has been through
  // them.
  static void SavePassedMainTutorials();

 protected:
  void Initialize() override;

 private:
  static constexpr int kSkillResetTurns = 3;
  static constexpr double kAdTabletDelaySeconds = 3;
  static constexpr double kAdTabletRetrySeconds = 1;

  void AfterTurns(std::function<void()> action, int turns);
  void AfterRealSeconds(std::function<void()> action, double seconds);
  void HideAdTabletAfter(double seconds);
  void HideAdTabletUntilItsTutorial();
  Routine WaitForSecondArea();

  std::shared_ptr<BoolPersistentProperty> carBought_, carSaled_, hiredAgent_, adTabletFinish_,
      finalGuideFinish_, specialCarMove_, specialCarPanel_, freeCard_;
  std::shared_ptr<BoolObservableProperty> hireAgentStarted_, adTabletStarted_, finalGuideStarted_,
      specialCarStarted_;
};

}  // namespace tarnbury
