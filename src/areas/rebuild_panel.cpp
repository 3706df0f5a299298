#include "areas/rebuild_panel.h"

#include <cmath>
#include <list>

#include "areas/area_terms.h"
#include "core/properties/observable_property.h"
#include "engine/base/format.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "sim/cars/car.h"
#include "sim/people/person.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"
#include "sim/yard/parking_space_managers.h"
#include "ui/indicators/countdown_circle.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

bool AtLastRenovation(int areaId) {
  const std::string skill = AreaSkill("ResetNum", areaId);
  return SkillLevel(skill) >= SkillMaxLevel(skill);
}

// Takes the car off its space and out of the yard. A car still driving in was never counted as parked, so
// only a car in place leaves the counts.
void RemoveCar(ParkingSpaceManager& area, ParkingSpace& space) {
  const bool inPlace = space.isEndPoint;
  Car* car = space.currentCar.TryGet();
  // Its customer, if any, was sent walking with the area's other visitors.
  space.buyer = nullptr;
  if (car) {
    car->UnlinkFromParkingSpace({});
  } else {
    if (space.carId) space.carId->SetValue(0);
    space.hasCar = false;
    space.isEndPoint = false;
    space.currentCar = nullptr;
  }
  if (inPlace) {
    if (GameDataManager* state = GameDataManager::instance(); state && state->inParkingSpaceCarNum)
      state->inParkingSpaceCarNum->SetValue(state->inParkingSpaceCarNum->Value() - 1);
    area.CarOut();
  }
  if (car) car->Recycle();
}

// The countdown of a talk the renovation broke off goes back to its pool. One that ran out and now hangs
// over another salesman's talk is left to him.
void RecycleTalkCircle(Salesman& salesman) {
  CountdownCircle* circle = salesman.countdownCircle.TryGet();
  salesman.countdownCircle = nullptr;
  if (!circle || !circle->object().activeSelf()) return;
  const Object* middle = salesman.salesmanMiddlePos.TryGet();
  if (middle && circle->following() == middle) CountdownCircle::Recycle(circle);
}

}  // namespace

void RebuildArea(int areaId) {
  ParkingSpaceManagers* areas = ParkingSpaceManagers::instance();
  ParkingSpaceManager* area =
      areas ? areas->GetParkingSpaceManager(static_cast<CarType>(GameDataManager::CarTypeNumToEnum(areaId)))
            : nullptr;
  if (area) area->ResetNum();
  if (GameData* data = GameData::instance()) {
    data->ResetGameDataLevelUp(AreaSkill("StaffCount", areaId), 1);
    data->ResetGameDataLevelUp(AreaSkill("StaffValue", areaId), 0);
    data->ResetGameDataLevelUp(AreaSkill("StaffSpeed", areaId), 0);
    data->ResetGameDataLevelUp(AreaSkill("ParkingSpacePrice", areaId), 0);
    data->ResetGameDataLevelUp(AreaSkill("StageLevel", areaId), 0);
  }
  ObservableProperty<bool>::SetValue("canLogResetComplete" + std::to_string(areaId), false);
  ObservableProperty<bool>::SetValue("canLogResetAsk" + std::to_string(areaId), false);
  if (area) {
    // Every space that holds a car, parked or still on its way in: a car left driving in would park on a
    // space the renovation has just taken away.
    for (const Ref<ParkingSpace>& ref : area->parkingSpaces) {
      ParkingSpace* space = ref.TryGet();
      if (!space) continue;
      if (space->hasCar || space->isEndPoint || space->currentCar) RemoveCar(*area, *space);
      space->isEndPoint = false;
      space->buyer = nullptr;
      if (area->alreadyShowFloorEffect) area->alreadyShowFloorEffect->SetValue(false);
      LogUiEvent("Reset_Show", "Show", areaId);
    }
    // Then the customers on their way to a car of the area, or waiting or talking at one, give it up and walk
    // about. Each releases exactly the visit and the reservation he holds, so that no count of the area
    // is lowered for a customer it never counted. With the cars gone first, none is sent to the
    // area again.
    const std::list<Ref<Person>> visitors = area->visiters;
    for (const Ref<Person>& ref : visitors) {
      Person* person = ref.TryGet();
      if (!person) continue;
      // Walking off releases what a visit holds only on the way to the car; one at the car is treated
      // the same, since his car is gone.
      person->state = PersonState::MoveToParkingSpace;
      person->Patrol();
      area->visiters.remove(ref);
    }
  }
  if (SalesmanGenerator* staff = SalesmanGenerator::instance()) {
    const auto& lines = staff->salesmen();
    const std::size_t line = static_cast<std::size_t>(areaId - 1);
    if (line < lines.size()) {
      for (const Ref<Salesman>& ref : lines[line]) {
        Salesman* salesman = ref.TryGet();
        if (!salesman) continue;
        salesman->ResetToRest();
        RecycleTalkCircle(*salesman);
      }
    }
  }
}

void RebuildPanel::Init(int area) {
  areaId = area;
  const std::string areaName = area - 1 < static_cast<int>(desTitleLocalKey.size())
                                   ? LocalizeUi(desTitleLocalKey[area - 1])
                                   : std::string();
  SetText(title, areaName);
  const double v = SkillValue(AreaSkill("ResetNum", area));
  SetText(desTitle, Format(LocalizeUi("RenovateCarValue"), areaName) + " x " +
                        FormatNumber(std::pow(2.f, static_cast<float>(v + 1))));
  SetText(des1, Format(LocalizeUi("RenovateCarPool"), areaName) + " +" + FormatNumber(2 * (v + 1)));
  SetText(des2, LocalizeUi("RenovateAllComeIn") + " +" + FormatNumber(2 * (v + 1)) + "%");
  if (Image* image = flag.TryGet()) {
    const int index = static_cast<int>(v);
    const bool shown = index >= 0 && index < static_cast<int>(flagSprites.size());
    image->object().SetActive(shown);
    if (shown) image->SetSprite(flagSprites[static_cast<std::size_t>(index)]);
  }
}

void RebuildPanel::Start() {
  Panel::Start();
  const std::string fill = ZorAds::IsRewardedVideoReady() ? "Fill" : "UnFill";
  LogUiEvent("AdsReset", fill, 0);
  LogUiEvent("Ads", fill, 0);
  if (Button* button = adsBtn.TryGet()) button->onClick.Subscribe(this, [this] { WatchComplete(); });
  if (Button* button = close.TryGet())
    button->onClick.Subscribe(this, [this] {
      LogUiEvent("Reset_Close", "Close", areaId);
      Close();
    });
  if (Button* button = diamonBuy.TryGet()) button->onClick.Subscribe(this, [this] { DiamondBuy(); });
  if (Image* icon = adsBtnIcon.TryGet()) icon->object().SetActive(false);
  if (Text* text = adsBtnText.TryGet()) text->object().SetActive(false);
  if (Text* text = adsBtnClaimText.TryGet()) text->object().SetActive(true);
}

void RebuildPanel::Update() {
  if (Button* button = adsBtn.TryGet()) button->SetInteractable(true);
}

void RebuildPanel::DiamondBuy() {
  // Diamonds are only taken for a renovation that can still be made.
  if (AtLastRenovation(areaId)) return;
  DataManager* wallet = DataManager::instance();
  if (!wallet || wallet->CostDiamonds(kDiamondPrice, "") < 0) {
    Panel::Open("DiamondNotEnoughPanel");
    return;
  }
  WatchComplete();
  ZorAnalytics::SendAnalyticsEvent("Reset", "Rebuild", "Diamon");
}

void RebuildPanel::WatchComplete() {
  if (AtLastRenovation(areaId)) return;
  if (GameData* data = GameData::instance()) data->GameDataLevelUp(AreaSkill("ResetNum", areaId));
  ReBuild();
  const int area = areaId;
  engine().timers().After(1.0, [area] {
    ParkingSpaceManagers* areas = ParkingSpaceManagers::instance();
    ParkingSpaceManager* lot =
        areas ? areas->GetParkingSpaceManager(static_cast<CarType>(GameDataManager::CarTypeNumToEnum(area)))
              : nullptr;
    if (lot) lot->ShowReBuildEffecrt();
  });
  Panel::Close("ZonePanel");
  Panel::Close();
}

void RebuildPanel::ReBuild() { RebuildArea(areaId); }

}  // namespace tarnbury
