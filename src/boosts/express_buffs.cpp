/*
 * Implements three buffs on top of AdvertisingBuff, whose own OnBuffStart and OnBuffEnd run first
 * in the overrides. The checkout and buy-out buffs turn on a static switch, hurry what is already
 * under way, clear its countdown circles and turn the switch off at the end. The ninja buff has no
 * switch: it hands its duration to the salesman generator and ends when the show calls back. The
 * two checkout buffs feed SalesmenOverloaded to Watch on each update; the buy-out buff does not.
 */
#include "boosts/express_buffs.h"

#include <vector>

#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "shell/localization.h"
#include "sim/cars/car.h"
#include "sim/cars/car_spawners.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"
#include "sim/yard/parking_space_managers.h"
#include "ui/indicators/countdown_circle.h"

namespace tarnbury {
namespace {

// A game time already past: a talk given it ends at the salesman's next update.
constexpr float kEndNow = 0.1f;

void RecycleFromLast(std::vector<CountdownCircle*>& circles) {
  // Recycling takes a circle out of the list, so a copy is walked.
  const std::vector<CountdownCircle*> all = circles;
  for (auto it = all.rbegin(); it != all.rend(); ++it) CountdownCircle::Recycle(*it);
}

}  // namespace

// One overloaded area is enough. An area with 2 salesmen and 3 buyers counts; one with 3 and 3, or
// with no salesmen, does not. A missing registry gives false.
bool SalesmenOverloaded() {
  ParkingSpaceManagers* registry = ParkingSpaceManagers::instance();
  if (!registry) return false;
  for (const Ref<ParkingSpaceManager>& ref : registry->tempParkingSpaces) {
    ParkingSpaceManager* area = ref.TryGet();
    if (!area || !area->object().activeInHierarchy()) continue;
    const int salesmen = area->salesManCount();
    if (salesmen > 0 && salesmen < area->BuyerCount()) return true;
  }
  return false;
}

// ---- ExpressCheckoutBuff

void ExpressCheckoutBuff::Init() { buffType = AdvertisingBuffType::ExpressCheckout; }

void ExpressCheckoutBuff::OnUpdate(float deltaTime) { Watch(SalesmenOverloaded(), deltaTime); }

void ExpressCheckoutBuff::OnBuffStart() {
  AdvertisingBuff::OnBuffStart();
  SalesmanController::BuffTalkTimeEnable(salesTime);
  // The finish time of each active salesman is rewritten as well, so that a talk already running
  // ends too instead of lasting its old length.
  if (SalesmanGenerator* generator = SalesmanGenerator::instance()) {
    for (const auto& line : generator->salesmen())
      for (const Ref<Salesman>& ref : line)
        if (Salesman* salesman = ref.TryGet(); salesman && salesman->object().activeInHierarchy())
          salesman->finishCustomerTime = kEndNow;
  }
  RecycleFromLast(CountdownCircleOwners::salesman());
}

void ExpressCheckoutBuff::OnBuffEnd() {
  AdvertisingBuff::OnBuffEnd();
  SalesmanController::BuffTalkTimeDisable();
}

std::string ExpressCheckoutBuff::GetRewardDescription() {
  return Format(Localization::GetText(rewardDescriptionKey), duration, salesTime);
}

// ---- ExpressCheckoutNinjaBuff

void ExpressCheckoutNinjaBuff::Init() { buffType = AdvertisingBuffType::ExpressCheckoutNinja; }

void ExpressCheckoutNinjaBuff::OnUpdate(float deltaTime) { Watch(SalesmenOverloaded(), deltaTime); }

void ExpressCheckoutNinjaBuff::OnBuffStart() {
  AdvertisingBuff::OnBuffStart();
  SalesmanGenerator* generator = SalesmanGenerator::instance();
  if (!generator) {
    // Without the salesmen nothing can end the show: the buff ends at once.
    OnBuffEnd();
    return;
  }
  Ref<AdvertisingBuff> self(*this);
  // The callback may come after the buff is gone or has already ended, so it checks both and does
  // not run OnBuffEnd a second time.
  generator->ShowNinja(duration, [self] {
    if (AdvertisingBuff* buff = self.TryGet(); buff && buff->isRunning) buff->OnBuffEnd();
  });
}

std::string ExpressCheckoutNinjaBuff::GetRewardDescription() {
  SalesmanGenerator* generator = SalesmanGenerator::instance();
  const int needed = generator ? generator->GetNeededNinjaCount() : 0;
  return Format(Localization::GetText(rewardDescriptionKey), duration, needed);
}

// ---- ExpressBuyoutBuff

void ExpressBuyoutBuff::Init() { buffType = AdvertisingBuffType::ExpressBuyout; }

void ExpressBuyoutBuff::OnBuffStart() {
  AdvertisingBuff::OnBuffStart();
  Car::ExpressBuyoutEnable(buyoutTime);
  if (CarSpawners* spawners = CarSpawners::instance()) {
    // A copy is walked, so the loop stays valid even if hurrying a car changes allCars.
    const std::vector<Ref<Car>> cars = spawners->allCars;
    for (const Ref<Car>& ref : cars)
      if (Car* car = ref.TryGet()) car->HurryHireBuy(kEndNow);
  }
  RecycleFromLast(CountdownCircleOwners::hire());
}

void ExpressBuyoutBuff::OnBuffEnd() {
  AdvertisingBuff::OnBuffEnd();
  Car::ExpressBuyoutDisable();
}

std::string ExpressBuyoutBuff::GetRewardDescription() {
  return Format(Localization::GetText(rewardDescriptionKey), duration, buyoutTime);
}

}  // namespace tarnbury
