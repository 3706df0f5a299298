/*
 * Decides when the buying, selling and hiring tutorials may start, when their steps are passed,
 * and what happens when a hint appears or its dialog is clicked. Steps and hints do not call each
 * other: a hint writes a flag on the GuideStateManager and the step's IsCompleted reads it, while
 * other steps watch panels or skill levels. The flag that closes one tutorial also opens the way
 * for the next, which keeps the three in order. The Check methods do more than answer: they also
 * switch the customer spawner, which the tutorials share, and may clear the customers.
 */
#include "tutorial/first_guides.h"

#include <limits>

#include "core/properties/typed_properties.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "sim/cars/buy_car_panel.h"
#include "sim/cars/car.h"
#include "sim/cars/car_spawners.h"
#include "sim/people/person.h"
#include "sim/scene/camera_mover_and_zoomer.h"
#include "sim/scene/yard_scenery.h"
#include "sim/yard/parking_space.h"
#include "sim/yard/parking_space_managers.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel.h"

namespace tarnbury {

namespace {
// Half the largest float: the camera never stops following by itself.
constexpr float kFollowForever = std::numeric_limits<float>::max() / 2;
// Passed as the snap time, so the camera glides to its target; hints that pass 0 jump there
// instead.
constexpr float kCameraMoveSeconds = 15;

void LogGuide(std::string_view key, std::string_view value) { ZorAnalytics::LogEvent("Guide", key, value); }

bool Open(std::string_view panel) { return Panel::IsOpened(panel); }

double Level(std::string_view skill) { return DoubleObservableProperty::GetValue(skill); }

// Keeps the spawner in the guide's own reference and looks again while that is empty, so the
// result is nullptr until a spawner exists.
PersonSpawner* FindSpawner(Ref<PersonSpawner>& kept) {
  if (!kept) {
    if (PersonSpawner* found = PersonSpawner::instance) kept = *found;
  }
  return kept.TryGet();
}

// Customers who walked in before the tutorial would take its car; they go back to their pool.
void RemoveCustomers() {
  for (Person* person : Engine::Current().FindAllByType<Person>()) {
    // People who are already inactive are left alone, so nobody is sent back to the pool twice.
    if (person->isActiveAndEnabled()) person->DestoryPerson();
  }
}
}  // namespace

// Asks whether the manager exists before touching instance(), so a call that comes too early or
// during shutdown gets nullptr, which the steps read as not passed.
GuideStateManager* GuideFlags() {
  return GuideStateManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr
                                                                     : GuideStateManager::instance();
}

void CameraFollow(Object* target, float snapSeconds) {
  CameraMoverAndZoomer* mover = CameraMoverAndZoomer::instance();
  // A missing target leaves the camera as it is, so hints can hand over an anchor or car reference
  // without testing it first.
  if (!mover || !target) return;
  mover->FollowTarget(*target, snapSeconds, kFollowForever, 0);
}

void CameraStopFollow() {
  if (CameraMoverAndZoomer* mover = CameraMoverAndZoomer::instance()) mover->StopFollowTarget();
}

bool InGameScene() { return Engine::Current().activeScene().name() == "Game"; }

// Both properties must be registered before they are read. For area 1 and level 8,
// UnlockMoneyRequiredArea1 must be at least 1 and TotalLevelArea1 at least 8.
bool AreaReady(int area, int level) {
  const std::string unlock = fmt::format("UnlockMoneyRequiredArea{}", area);
  const std::string total = fmt::format("TotalLevelArea{}", area);
  return DoubleObservableProperty::IsRegistered(unlock) && DoubleObservableProperty::IsRegistered(total) &&
         DoubleObservableProperty::GetValue(unlock) >= 1 &&
         DoubleObservableProperty::GetValue(total) >= level && Panel::top() == nullptr;
}

// ---- buying

bool BuyCarGuide::Check() {
  // Polled by the manager until the tutorial starts. Each poll that finds it open switches the
  // spawner off again and clears the customers, even while the start itself has to wait.
  GuideStateManager* flags = GuideFlags();
  const bool open = flags && InGameScene() && !flags->guideHavePassCarBoughtDialog().Value();
  if (open) {
    if (PersonSpawner* spawner = FindSpawner(personSpawner)) {
      spawner->SetEnabled(false);
      RemoveCustomers();
    }
  }
  return open;
}

// Runs when the step's object is switched on. Unscaled time keeps the delay independent of the
// game's speed: shown at 12 s with a delay of 1, the step passes at 13 s.
void BuyCarGuideStepBorn::OnEnable() { autoCompleteTime = engine().time().unscaledTime + autoCompleteDelay; }
bool BuyCarGuideStepBorn::IsCompleted() { return engine().time().unscaledTime >= autoCompleteTime; }

bool BuyCarGuideStepBornDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassBuyCarGuideBornDialog;
}

// Only the placeholder kWaitingCar is resolved here; other paths take the ordinary lookup. While
// no car is waiting the result is nullptr, and CollectTargets asks again on a later frame.
Object* BuyCarGuideStepClickCar::FindTarget(const std::string& path) const {
  if (path != kWaitingCar) return GuideStep::FindTarget(path);
  // The car at the buy point is whichever the spawner sent; its tap target is on the entrance layer.
  const int layer = NameToLayer("EntranceCar");
  CarSpawners* spawners = CarSpawners::instance();
  if (!spawners || layer < 0) return nullptr;
  for (const Ref<Car>& entry : spawners->entranceCars) {
    const Car* car = entry.TryGet();
    // Cars that are gone, hidden or at another stage of their visit are passed over.
    if (!car || !car->object().activeInHierarchy() || car->carStationStatus != CarStationStatus::Entrance)
      continue;
    for (Collider* collider : car->object().GetAllInChildren<Collider>()) {
      // The highlight goes on the collider's own object, not on the whole car, because that is the
      // part that takes the tap.
      if (collider->isActiveAndEnabled() && collider->object().layer() == layer) return &collider->object();
    }
  }
  return nullptr;
}

// Opening the panel is what counts, so the step passes however the player got there.
bool BuyCarGuideStepClickCar::IsCompleted() { return Open(BuyCarPanel::kPanelName); }

bool BuyCarGuideStepDiscount::IsCompleted() {
  // A kept panel that has been closed is dropped, so that a panel opened afterwards is looked up
  // afresh instead of the step watching the old one.
  if (BuyCarPanel* kept = buyCarPanel.TryGet(); kept && !kept->isActiveAndEnabled()) buyCarPanel = {};
  if (!buyCarPanel) {
    if (BuyCarPanel* found = engine().FindByType<BuyCarPanel>()) buyCarPanel = *found;
  }
  const BuyCarPanel* panel = buyCarPanel.TryGet();
  // Indexes 0 and 1 do not pass; the step is done from 2 upwards.
  return panel && panel->isActiveAndEnabled() && panel->discountIndex() > 1;
}

bool BuyCarGuideStepDiscountFinishDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassCarDiscountFinishDialog;
}

bool BuyCarGuideStepBuy::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHaveBuyFirstCar;
}

bool BuyCarGuideStepBoughtDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassCarBoughtDialog().Value();
}

void BuyCarGuideStepBornHint::Start() {
  if (DataManager* wallet = DataManager::instance()) {
    // Only the shortfall is paid, so repeating the hint cannot pile up coins. If initDCoins were
    // 500, a player holding 120 would gain 380 and one holding 700 nothing.
    const double shortfall = wallet->initDCoins - DoubleObservableProperty::GetValue("DCoins");
    if (shortfall > 0) wallet->GainCoins(shortfall, "Guide");
  }
  if (GuideStateManager* flags = GuideFlags()) CameraFollow(flags->bornPos.TryGet(), 0);
}

void BuyCarGuideStepBornDialogHint::HaveClickDialog() {
  // The step polls this flag, so setting it is what lets the tutorial move on.
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassBuyCarGuideBornDialog = true;
  LogGuide("BuyCar", "Start");
}

void BuyCarGuideStepClickCarHint::Start() {
  if (GuideStateManager* flags = GuideFlags()) CameraFollow(flags->entrancePos.TryGet(), kCameraMoveSeconds);
}

void BuyCarGuideStepDiscountFinishDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassCarDiscountFinishDialog = true;
}

void BuyCarGuideStepBoughtDialogHint::Start() {
  GuideStateManager* flags = GuideFlags();
  if (!flags) return;
  // Without a bought car the camera keeps its current target.
  if (Car* car = flags->boughtCar.TryGet()) CameraFollow(&car->object(), kCameraMoveSeconds);
}

void BuyCarGuideStepBoughtDialogHint::HaveClickDialog() {
  // This one flag ends the step, keeps BuyCarGuide::Check from opening again and is required by
  // the Check of the other two tutorials. The camera is left following the car until a later hint
  // moves it.
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassCarBoughtDialog().SetValue(true);
  LogGuide("BuyCar", "Complete");
}

// ---- selling

bool SaleCarGuide::Check() {
  // The spawner is switched before the last condition is tested, so customers are held back while
  // the sale is still to be learnt, even if the first car has not been bought yet.
  GuideStateManager* flags = GuideFlags();
  if (!flags) return false;
  const bool open = InGameScene() && !flags->guideHavePassCarSaledDialog().Value();
  if (PersonSpawner* spawner = FindSpawner(personSpawner)) {
    spawner->SetEnabled(!open);
    // Clearing ends once the start dialog is passed, because the guest this tutorial creates comes
    // after that dialog and must not be removed.
    if (open && !flags->guideHavePassCarSaleStartDialog) RemoveCustomers();
  }
  return open && flags->guideHavePassCarBoughtDialog().Value();
}

bool SaleCarGuideStepParkingBoughtCar::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  // The dialog has to be passed as well, so a car that parks early does not skip it.
  if (!flags || !flags->guideHavePassCarSaleStartDialog) return false;
  const ParkingSpaceManagers* areas = ParkingSpaceManagers::instance();
  const ParkingSpaceManager* first = areas ? areas->GetParkingSpaceManager(CarType::Trucks) : nullptr;
  if (!first) return false;
  // The bought car stands in its space.
  for (const Ref<ParkingSpace>& entry : first->parkingSpaces) {
    // hasCar alone is not enough; isEndPoint must be set on the same space too.
    if (const ParkingSpace* space = entry.TryGet(); space && space->hasCar && space->isEndPoint) return true;
  }
  return false;
}

Object* SaleCarGuideStepClickZone::FindTarget(const std::string& path) const {
  if (path != kBoughtCar) return GuideStep::FindTarget(path);
  const GuideStateManager* flags = GuideFlags();
  Car* car = flags ? flags->boughtCar.TryGet() : nullptr;
  // A hidden car gives nullptr, so the highlight waits until the car can be seen.
  return car && car->object().activeInHierarchy() ? &car->object() : nullptr;
}

bool SaleCarGuideStepClickZone::IsCompleted() { return Open("ZonePanel"); }
// A player who already has staff in the area passes at once.
bool SaleCarGuideStepClickHireButton::IsCompleted() { return Level("StaffCountArea1") > 0; }
// True whenever the panel is not open, so this step has to come after the one that waits for the
// panel to open.
bool SaleCarGuideStepClickCloseZoneButton::IsCompleted() { return !Open("ZonePanel"); }

bool SaleCarGuideStepGenerateGuestDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHaveGenerateFirstGuest;
}

bool SaleCarGuideStepSellingCar::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHaveSaleCar;
}

bool SaleCarGuideStepSaledCarDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassCarSaledDialog().Value();
}

void SaleCarGuideStepSaleCarStartDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassCarSaleStartDialog = true;
  LogGuide("SaleCar", "Start");
}

void SaleCarGuideStepClickHireButtonUiHint::Start() {
  if (GuideStateManager* flags = GuideFlags()) CameraFollow(flags->mainBuildingPos.TryGet(), 0);
}

void SaleCarGuideStepGenerateGuestDialogHint::Start() {
  GuideStateManager* flags = GuideFlags();
  if (!flags) return;
  // The parking anchor is moved to where the car stands now, before the guest is created.
  if (Car* car = flags->boughtCar.TryGet(); car && flags->carParkingPos)
    flags->carParkingPos->transform().SetPosition(car->transform().position());
  PersonSpawner* spawner = PersonSpawner::instance;
  const Object* born = flags->firstGuestBornPos.TryGet();
  // Without a spawner or a birth place there is no guest, but clicking the dialog still passes the
  // step.
  if (!spawner || !born) return;
  const Vec3 at = born->transform().position();
  if (Person* guest = spawner->SpawnPerson(at, Quat{1, 0, 0, 0})) {
    // The guest stands still while the dialog is read and is kept in person, so that
    // HaveClickDialog can set it going.
    guest->StopPatrol();
    person = *guest;
  }
  if (SpawnSomkeEffectPool* smoke = SpawnSomkeEffectPool::instance()) smoke->CreateAt(at);
}

void SaleCarGuideStepGenerateGuestDialogHint::HaveClickDialog() {
  GuideStateManager* flags = GuideFlags();
  // A second click must not send the guest off again.
  if (flags && flags->guideHaveGenerateFirstGuest) return;
  if (Person* guest = person.TryGet()) guest->Run();
  if (flags) flags->guideHaveGenerateFirstGuest = true;
}

void SaleCarGuideStepSaledCarDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassCarSaledDialog().SetValue(true);
  LogGuide("SaleCar", "Complete");
  // Follows are started with a practically endless duration, so the camera stays tied to its
  // target unless it is released here.
  CameraStopFollow();
}

// ---- hiring

bool HireAgentGuide::Check() {
  GuideStateManager* flags = GuideFlags();
  if (!flags) return false;
  // With the defaults this asks for area 1 at level 8. It is also false while a panel is open, so
  // the tutorial does not start on top of one.
  const bool ready = AreaReady(unlockAreaId, unlockAreaLevel);
  const bool open = InGameScene() && !flags->guideHavePassHiredAgentDialog().Value();
  if (PersonSpawner* spawner = FindSpawner(personSpawner)) spawner->SetEnabled(!open);
  // Both earlier tutorials must be passed first, whatever level the area has reached.
  if (!flags->guideHavePassCarBoughtDialog().Value() || !flags->guideHavePassCarSaledDialog().Value())
    return false;
  return open && ready && flags->HavePassOrNotOnAdTabletGuide();
}

bool HireAgentGuideStepStartDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassHireAgentStartDialog;
}

bool HireAgentGuideStepClickMainBuilding::IsCompleted() { return Open("AcquisitionPanel"); }

bool HireAgentGuideStepClickHireButton::IsCompleted() { return Level("Hire") > 0; }

// Keeps the hire affordable while the step waits: coins spent elsewhere are refilled at the next
// check. With an interval of 0.25, a check at 10.0 s is followed by one from 10.25 s on.
void HireAgentGuideStepClickHireButton::LateUpdate() {
  // The base call has to stay, since it shows the highlight of steps with reverseShowHide.
  GuideStep::LateUpdate();
  // Stops the payments once Hire is above 0; otherwise they would go on for the following level.
  if (IsCompleted()) return;
  const double now = engine().time().unscaledTime;
  if (now < nextCheck) return;
  nextCheck = now + checkInterval;
  TopUpToCost("Hire");
}

// Like the zone panel's closing step, this relies on an earlier step having waited for the panel
// to open.
bool HireAgentGuideStepClosePanel::IsCompleted() { return !Open("AcquisitionPanel"); }

bool HireAgentGuideStepHiredDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassHiredAgentDialog().Value();
}

void HireAgentGuideStepStartDialogHint::Start() {
  GuideStateManager* flags = GuideFlags();
  if (!flags) return;
  CameraFollow(flags->mainBuildingPos.TryGet(), kCameraMoveSeconds);
  // Set as soon as the hint appears, while the flag that passes the step waits for the click.
  flags->guideHireAgentStarted().SetValue(true);
  LogGuide("HireBuyer", "Start");
}

void HireAgentGuideStepStartDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassHireAgentStartDialog = true;
}

void HireAgentGuideStepHiredDialogHint::HaveClickDialog() {
  // The manager stops calling Check once a tutorial has started, so the spawner that Check
  // switched off is switched on again here.
  if (PersonSpawner* spawner = PersonSpawner::instance) spawner->SetEnabled(true);
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassHiredAgentDialog().SetValue(true);
  LogGuide("HireBuyer", "Complete");
  CameraStopFollow();
}

}  // namespace tarnbury
