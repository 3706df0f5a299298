/*
 * Takes a car from the arrival queue through purchase, washing, parking and sale until Recycle
 * returns it to its spawner. Stages are chained by the path follower: each one clears the old
 * waypoint listeners, follows a path and subscribes what happens at its end. Collisions hold the
 * queue in order, and a car without a parking space leaves through Out. The hired purchase runs on
 * a timer in Car while Hire shows the matching countdown at its booth. Pop-ups, particles and the
 * income boost go through the hooks of CarIndicators.
 */
#include "sim/cars/car.h"

#include <algorithm>
#include <cmath>

#include "boosts/reward_gain_multiplier_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/motion/animator.h"
#include "engine/motion/path_follower.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "meta/card_manager.h"
#include "meta/collection_manager.h"
#include "meta/quest_record_manager.h"
#include "shell/audio_manager.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "sim/cars/car_links.h"
#include "sim/cars/car_spawners.h"
#include "ui/indicators/countdown_circle.h"
#include "ui/indicators/emoticon_controller.h"
#include "ui/indicators/money_indicator.h"
#include "util/random_source.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {
namespace {

constexpr int kLowestDegree = 40;
constexpr int kDegreeSpan = 40;
constexpr double kQueueRescueSeconds = 30;
constexpr double kRefusalEmoticonDelay = 0.1;
constexpr double kRefusalLeaveDelay = 1;
constexpr double kShowCarDelay = 2;
constexpr float kSellTurnDegrees = -92;
constexpr int kSellPathCount = 3;
constexpr int kWashPauseWaypoint = 5;
constexpr int kFixPauseWaypoint = 7;
constexpr float kBoothCircleHeight = 6;
constexpr int kRefusalGroup = 4;
constexpr int kSaleGroup = 1;
constexpr const char* kCoins = "DCoins";

// Without its manager this gives 0, as do SkillLevel and CardPercent. Zero is neutral in both
// price formulas: nothing is taken off a cost and nothing is added to a sale.
double SkillValue(const std::string& skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataValue(skill, -1) : 0;
}
double SkillLevel(const std::string& skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataCurrentLevel(skill) : 0;
}
double CardPercent(int id) {
  const CardManager* cards = CardManager::instance();
  return cards ? cards->GetCardPropertyForID(id) : 0;
}
double CatalogPrice(int model) {
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  return catalog ? catalog->GetCarPrice(model) : 0;
}
double Coins() { return DoubleObservableProperty::GetValue(kCoins); }

CoroutineHandle Later(const Component& owner, double seconds, std::function<void()> action) {
  return ZorTiming::CallDelayed(seconds, std::move(action), Segment::Update, {}, CallOwner(&owner));
}
// Clears the handle as well, so killing the same routine again does nothing.
void Kill(CoroutineHandle& handle) {
  if (handle.IsValid()) ZorTiming::KillCoroutines(handle);
  handle = {};
}

}  // namespace

// Builds the default hooks on first use and returns them by reference, so they can be replaced or
// emptied; callers therefore test a hook before they call it.
CarIndicators& CarIndicators::Get() {
  static CarIndicators hooks = [] {
    CarIndicators made;
    made.emoticon = [](Object& over, int group, int number, float seconds) {
      if (EmoticonContorller* emoticons = EmoticonContorller::instance()) {
        emoticons->ShowEmoticon(&over, group, number, seconds);
      }
    };
    made.money = [](Object& over, double amount, bool special) {
      MoneyIndicator::ShowMoneyIndicator(amount, over, true, special);
    };
    made.countdown = [](Object& over, Vec3 offset, float seconds) -> std::function<void()> {
      Ref<CountdownCircle> circle =
          CountdownCircle::Create(seconds, &over, offset, CountdownCircleType::Hire);
      // The returned function is the caller's handle for removing the circle. It checks that the
      // circle still exists and is active, so one that has already gone is left alone.
      return [circle] {
        if (CountdownCircle* shown = circle.get(); shown && shown->object().activeSelf()) shown->Recycle();
      };
    };
    made.buyParticle = [](Object&, bool show) {
      if (ParticleManager* particles = ParticleManager::instance()) {
        if (show) {
          particles->ShowBuyCarParticle();
        } else {
          particles->HideBuyCarParticle();
        }
      }
    };
    made.noHireMarker = []() -> Object* {
      BuildManager* buildings = BuildManager::instance();
      return buildings ? buildings->noHire.TryGet() : nullptr;
    };
    made.incomeMultiplier = [] {
      const RewardGainMultiplierManager* boost = RewardGainMultiplierManager::instance();
      return boost ? boost->rewardGainMulitplier().Value() : 1.f;
    };
    return made;
  }();
  return hooks;
}

bool Car::active() const { return object().activeSelf(); }
void Car::SetActive(bool value) { object().SetActive(value); }

// Finds or adds both helpers, so follower_ and shake_ are set from here on; the other methods use
// them without a null test.
void Car::Awake() {
  follower_ = object().Get<PathFollower>();
  if (!follower_) follower_ = &object().Add<PathFollower>();
  shake_ = object().Get<CarShakeAnim>();
  if (!shake_) shake_ = &object().Add<CarShakeAnim>();
}

void Car::Start() {}

// Chooses the model whose catalog price counts. An ordinary car uses its own; a VIP car takes one
// picked by area and stage level. The pick is kept until InitCar or Recycle, so a stage gained in
// between does not change the model behind the purchase and the sale.
int Car::PriceModel() {
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  if (!catalog || !catalog->isVipCar(carId)) return carId;
  if (!vipModel_) {
    const int area = AreaNumber(carType);
    const int stage = static_cast<int>(SkillLevel(AreaKey("StageLevelArea", area)));
    CarSpawners* spawners = CarSpawners::instance();
    vipModel_ = spawners ? spawners->GetMost2ValuableCarIdWithCarType(area, stage) : carId;
  }
  return *vipModel_;
}

// Multiplies the catalog price by the cost skill, the car's condition and card 13. With 1000, a
// skill of 10, a degree of 60 and a card of 5 the price is 1000 * 0.9 * 0.6 * 0.95 = 513.
double Car::GetPrice() {
  const double p = CatalogPrice(PriceModel());
  const double c = SkillValue("CostControl");
  const double k13 = CardPercent(13);
  const float condition = static_cast<float>(degree) / 100.f;
  const float card = static_cast<float>((100 - k13) / 100);
  return p * 100 / 100 * ((100 - c) / 100) * static_cast<double>(condition) * static_cast<double>(card);
}

// Multiplies the catalog price by staff, boost, reset and card factors; the condition plays no
// part. With 1000, a staff value of 0.5, no boost, one reset in this area alone, an area card of
// 10 and no card 15, the result is 1000 * 1.5 * 2 * 1.02 * 1.1 = 3366.
double Car::GetSellPrice() {
  const int n = AreaNumber(carType);
  const double p = CatalogPrice(PriceModel());
  const double v = SkillValue(AreaKey("StaffValueArea", n));
  const CarIndicators& hooks = CarIndicators::Get();
  const float g = hooks.incomeMultiplier ? hooks.incomeMultiplier() : 1.f;
  float r = std::pow(2.f, static_cast<float>(SkillValue(AreaKey("ResetNumArea", n))));
  // Catches a power that underflowed to zero and also NaN, for which every comparison is false.
  if (!(r > 0)) r = 1;
  float resets = 0;
  for (int a = 1; a <= kCarTypeCount; ++a) {
    // Resets of all areas count here, not just this car's: each adds 2 percent, and a fraction
    // left after doubling is dropped, so 1.7 adds 3.
    resets += static_cast<float>(std::trunc(2 * SkillValue(AreaKey("ResetNumArea", a))));
  }
  const float kt = static_cast<float>(CardPercent(n));
  const float k15 = static_cast<float>(CardPercent(15));
  return p * (v + 1) * static_cast<double>(g) * static_cast<double>(r) *
         static_cast<double>(resets / 100.f + 1) * static_cast<double>(kt / 100.f + 1) *
         static_cast<double>(k15 / 100.f + 1);
}

// Prepares a new or reused car for the queue. Old waypoint listeners go before the entrance path
// starts, or a reused car would still react to the ends of its last trip.
void Car::InitCar() {
  degree = kLowestDegree + GameRandom().Range(0, kDegreeSpan);
  vipModel_.reset();
  follower_->speed = carSpeed;
  follower_->ClearWaypointListeners();
  follower_->Follow(entranceName);
  carStationStatus = CarStationStatus::Entrance;
  shake_->SetState(1);
  isWaitBuy = false;
  isNotClick = false;
  // Arms LeaveArrivalArea for this arrival.
  countedInArrivalArea_ = true;
  // A head of the queue that stopped (it touched a car that has gone) is released after a while.
  follower_->OnPaused().Subscribe([this] {
    CarSpawners* spawners = CarSpawners::instance();
    // Only the head needs the rescue, since the cars behind it are released by OnTriggerExit.
    if (!spawners || spawners->entranceCars.empty() || spawners->entranceCars.front().get() != this) return;
    Ref<Car> self(this);
    rescueRoutine_ = Later(*this, kQueueRescueSeconds, [self] {
      // Checked again after the wait, because the car may have driven on by itself in the
      // meantime.
      if (Car* car = self.get(); car && car->follower_->paused()) {
        car->follower_->Resume();
        car->isPlay = true;
      }
    });
  });
  follower_->OnLastWaypoint().Subscribe([this] { ArriveAtBuyPoint(); });
}

// Stops a queued car that touches the one directly ahead. The car at index 2 stops for index 1 but
// not for 0 or 3, and the head does not stop for anyone, so two touching cars cannot both wait for
// each other.
void Car::OnTriggerEnter(Collider& other) {
  Car* ahead = other.object().Get<Car>();
  CarSpawners* spawners = CarSpawners::instance();
  if (!ahead || !spawners || carStationStatus != CarStationStatus::Entrance) return;
  const auto& queue = spawners->entranceCars;
  if (queue.empty() || queue.front().get() == this) return;
  if (ahead->carStationStatus != CarStationStatus::Entrance) return;
  const int mine = CarSpawners::IndexOf(queue, this);
  const int theirs = CarSpawners::IndexOf(queue, ahead);
  if (theirs < 0 || mine != theirs + 1) return;
  follower_->Pause();
  isPlay = false;
}

// Starts the car again when the one ahead pulls away. If that one has already left the queue, this
// car may have become the head; an index of -1 for the missing car plus 1 gives 0, which matches
// the head and lets it go.
void Car::OnTriggerExit(Collider& other) {
  CarSpawners* spawners = CarSpawners::instance();
  if (!spawners || carStationStatus != CarStationStatus::Entrance) return;
  const auto& queue = spawners->entranceCars;
  const int mine = CarSpawners::IndexOf(queue, this);
  if (mine < 0) return;
  if (mine != CarSpawners::IndexOf(queue, other.object().Get<Car>()) + 1) return;
  follower_->Resume();
  isPlay = true;
}

// Decides what happens at the buy point. With a free space the car waits, and a hired buyer starts
// on it at once; without one it shows its mood and drives off. The space is not reserved here, so
// In has to cope with losing it.
void Car::ArriveAtBuyPoint() {
  object().SetLayer(kEntranceCarLayer);
  isWaitBuy = true;
  follower_->ClearWaypointListeners();
  CarIndicators& hooks = CarIndicators::Get();
  if (hooks.buyParticle) hooks.buyParticle(object(), true);
  const GameDataManager* state = GameDataManager::instance();
  const bool hired = state && state->isUnLockHire;
  const bool space = CarYard::current && CarYard::current->HasParkingSpace(carType);
  if (space) {
    if (hired) HireBuyCar();
    return;
  }
  // The car is about to leave, so it is marked before the two delayed steps: the mood after 0.1
  // seconds, the departure after 1.
  isNotClick = true;
  Ref<Car> self(this);
  Later(*this, kRefusalEmoticonDelay, [self, hired] {
    Car* car = self.get();
    if (!car) return;
    CarIndicators& feedback = CarIndicators::Get();
    if (!feedback.emoticon) return;
    Object* over = nullptr;
    if (hired) {
      if (Hire* booth = Hire::instance()) over = &booth->object();
    } else if (feedback.noHireMarker) {
      over = feedback.noHireMarker();
    }
    if (over) feedback.emoticon(*over, kRefusalGroup, 1, 2);
    feedback.emoticon(car->object(), kRefusalGroup, 0, 5);
  });
  Later(*this, kRefusalLeaveDelay, [self] {
    if (Car* car = self.get()) car->Out();
  });
}

void Car::CancelHireTimer() {
  hireTimer_.Cancel();
  hireTimer_ = {};
}
void Car::CancelWaitRoutine() { Kill(waitRoutine_); }

// Can only shorten a running purchase: 8 seconds hurried to 3 become 3, while 2 stay 2.
void Car::HurryHireBuy(double seconds) {
  if (hireTimer_.active() && hireTimer_.duration() > seconds) hireTimer_.SetDuration(seconds);
}

// Starts the hired purchase. An earlier timer is cancelled first, so at most one is pending for
// this car. The duration is worked out as in Hire::Buy, which makes the booth's circle end
// together with the timer.
void Car::HireBuyCar() {
  const float d = BuffEnable() ? ExpressBuyoutTime : static_cast<float>(SkillValue("RecycleTime"));
  CancelHireTimer();
  Ref<Car> self(this);
  hireTimer_ = engine().timers().After(this, d, [self] {
    Car* car = self.get();
    if (!car) return;
    car->hireTimer_ = {};
    // One price for the whole purchase: the check, the payment and the record agree.
    const double price = car->GetPrice();
    if (Coins() < price) {
      CarIndicators& feedback = CarIndicators::Get();
      if (feedback.emoticon) {
        if (Hire* booth = Hire::instance()) feedback.emoticon(booth->object(), kRefusalGroup, 2, 2);
        feedback.emoticon(car->object(), kRefusalGroup, 0, 5);
      }
      car->Out();
    } else {
      car->In();
      // In sends the car away and leaves parkingSpace empty when no space could be assigned, so
      // payment comes after it and depends on the space.
      if (car->parkingSpace) {
        const GameDataManager* state = GameDataManager::instance();
        const bool bunny = state && state->isRunningbunnyGirlAds && state->isRunningbunnyGirlAds->Value();
        const double paid = bunny ? 1 : price;
        if (DataManager* wallet = DataManager::instance()) wallet->CostCoins(paid, "HireBuyCar");
        CarIndicators& feedback = CarIndicators::Get();
        if (feedback.money) feedback.money(car->object(), -paid, false);
        if (CollectionManager* album = CollectionManager::instance())
          album->SetLowestBuyPrice(car->carId, paid);
      }
    }
    // The booth returns to rest whether the car was bought, too expensive or left without a space.
    if (Hire* booth = Hire::instance()) booth->Idle();
  });
  if (Hire* booth = Hire::instance()) booth->Buy();
}

// Stops the hired purchase and the waiting time together, so neither can buy the car or send it
// away while someone else handles it.
void Car::TakeOverBuyCar() {
  CancelHireTimer();
  CancelWaitRoutine();
  const GameDataManager* state = GameDataManager::instance();
  if (state && state->isUnLockHire) {
    if (Hire* booth = Hire::instance()) booth->Idle();
  }
}

// Reports the departure once per arrival. In, Out and Recycle all call this, and the flag turns
// the later calls into nothing, so the spawners' count does not drop twice for one car.
void Car::LeaveArrivalArea() {
  if (!countedInArrivalArea_) return;
  countedInArrivalArea_ = false;
  if (CarSpawners* spawners = CarSpawners::instance()) spawners->CarLeftGenerateArea();
}

// Takes a bought car out of the queue and sends it to a space. Both pending routines are cancelled
// early, or the waiting time could still drive the car away after the purchase.
void Car::In() {
  CarIndicators& hooks = CarIndicators::Get();
  if (hooks.buyParticle) hooks.buyParticle(object(), false);
  object().SetLayer(kUntappableLayer);
  CancelWaitRoutine();
  CancelHireTimer();
  shake_->SetState(1);
  // The queue's trigger handlers act only on cars in the Entrance state, so from here on
  // collisions no longer pause or resume this one.
  carStationStatus = CarStationStatus::Carport;
  CarSpawners* spawners = CarSpawners::instance();
  if (spawners) CarSpawners::Remove(spawners->entranceCars, *this);
  follower_->ClearWaypointListeners();
  ParkingSpace* space = CarYard::current ? CarYard::current->AssignSpace(*this) : nullptr;
  if (!space) {
    Out();
    return;
  }
  parkingSpace = space;
  CarPathManager* paths = CarPathManager::instance();
  if (!paths || !follower_->Follow(paths->GetEntrncePath(carType))) {
    LogError("No approach path for {}", CarTypeName(carType));
  }
  LeaveArrivalArea();
  follower_->OnLastWaypoint().Subscribe([this] {
    // Cleared before the next path starts, so the end of the drive into the space does not run
    // this step again.
    follower_->ClearWaypointListeners();
    shake_->SetState(0);
    ParkingSpace* target = parkingSpace;
    if (!target || !CarYard::current) return;
    if (auto in = CarYard::current->InPath(*target))
      follower_->Follow(in, FollowOptions{.travelToStart = true});
    // The space learns of the car as it starts the last stretch, without waiting for the end of
    // that path.
    CarYard::current->CarInPlace(*target);
    if (CarSpawners* arrivals = CarSpawners::instance())
      CarSpawners::Remove(arrivals->noParkSpaceCars, *this);
    if (GameDataManager* state = GameDataManager::instance(); state && state->inParkingSpaceCarNum) {
      state->inParkingSpaceCarNum->SetValue(state->inParkingSpaceCarNum->Value() + 1);
    }
  });
}

// Sends the car away unbought from whichever list holds it; removal is tried on both, as callers
// do not say where it stands. The end of the leaving path recycles it.
void Car::Out() {
  CarIndicators& hooks = CarIndicators::Get();
  if (hooks.buyParticle) hooks.buyParticle(object(), false);
  if (CarSpawners* spawners = CarSpawners::instance()) {
    CarSpawners::Remove(spawners->entranceCars, *this);
    CarSpawners::Remove(spawners->noParkSpaceCars, *this);
  }
  CancelWaitRoutine();
  carStationStatus = CarStationStatus::Carport;
  object().SetLayer(kUntappableLayer);
  follower_->ClearWaypointListeners();
  follower_->Follow(leavePathName);
  shake_->SetState(1);
  LeaveArrivalArea();
  follower_->OnLastWaypoint().Subscribe([this] {
    follower_->ClearWaypointListeners();
    Recycle();
  });
}

// Sells the parked car: credits the price, updates the records, then frees the space and drives
// out. The price is taken at the start, while the boost and skills are those of the moment of
// sale.
void Car::Back() {
  if (AudioManager* audio = AudioManager::instance()) {
    audio->PlaySound("cash_register_1");
    audio->PlaySound("cash_register_1");
  }
  shake_->SetState(1);
  carStationStatus = CarStationStatus::Back;
  // One sale price for the credit, the pop-up and the record.
  const double price = GetSellPrice();
  if (DataManager* wallet = DataManager::instance()) wallet->GainCoins(price, "SellCar");
  if (TarnburyIdleQuestRecordManager* quests = TarnburyIdleQuestRecordManager::instance()) {
    quests->totalSaledWorth().SetValue(quests->totalSaledWorth().Value() + price);
  }
  CarIndicators& hooks = CarIndicators::Get();
  if (hooks.money) hooks.money(object(), price, isSpeCar);
  if (CollectionManager* album = CollectionManager::instance()) album->SetHighestSalePrice(carId, price);
  if (GameDataManager* state = GameDataManager::instance(); state && state->inParkingSpaceCarNum) {
    state->inParkingSpaceCarNum->SetValue(state->inParkingSpaceCarNum->Value() - 1);
  }
  Vec3 angles = transform().localEulerAngles();
  angles.y = 0;
  transform().SetLocalEulerAngles(angles);
  shake_->SetZ(-1);
  follower_->ClearWaypointListeners();
  // parkingSpace has to stay set until DriveOutFromParkingSpace has read it for the way out; that
  // method clears it.
  if (parkingSpace) UnlinkFromParkingSpace([this] { DriveOutFromParkingSpace(); });
  if (hooks.emoticon) {
    const EmoticonContorller* emoticons = EmoticonContorller::instance();
    hooks.emoticon(object(), kSaleGroup, 0,
                   emoticons ? emoticons->saleCustomerEmotionDuration : hooks.saleEmoticonSeconds);
  }
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  if (catalog && catalog->isVipCar(carId)) {
    // Every sale counts, the first of a run included.
    const std::string key = catalog->GetCarName(carId) + "SlaeNum";
    auto counter = DoubleObservableProperty::GetGlobal(key);
    if (!counter) {
      // The static list owns the counters made here and keeps them alive after this call, so the
      // next sale of the same model finds its counter by key.
      static std::vector<std::shared_ptr<DoublePersistentProperty>> made;
      made.push_back(MakeProperty<DoublePersistentProperty>(key, 0.0, true));
      counter = DoubleObservableProperty::GetGlobal(key);
      if (!counter) counter = made.back();
    }
    counter->SetValue(counter->Value() + 1);
  }
}

// Frees the space before the action runs; the action runs even if there was no space to free.
void Car::UnlinkFromParkingSpace(std::function<void()> extraAction) {
  if (parkingSpace && CarYard::current) CarYard::current->Unlink(*parkingSpace);
  if (extraAction) extraAction();
}

// Leaves the space, then continues on one of the sale paths, drawn at random for the car's type.
// The second stage waits for the end of the first through a waypoint listener.
void Car::DriveOutFromParkingSpace() {
  ParkingSpace* space = parkingSpace;
  if (space && CarYard::current) {
    if (auto out = CarYard::current->OutPath(*space)) follower_->Follow(out);
    CarYard::current->CarOut(*space);
  }
  parkingSpace = nullptr;
  follower_->OnLastWaypoint().Subscribe([this] {
    const int r = GameRandom().Range(0, kSellPathCount);
    follower_->ClearWaypointListeners();
    Vec3 angles = transform().localEulerAngles();
    angles.y = kSellTurnDegrees;
    transform().SetLocalEulerAngles(angles);
    shake_->SetZ(1);
    const std::string name = "SellPath" + std::string(CarTypeName(carType)) + std::to_string(r);
    // With no path of that name the car would never reach an end, so it is recycled on the spot.
    if (!follower_->Follow(name, FollowOptions{.travelToStart = true})) {
      Recycle();
      return;
    }
    follower_->OnLastWaypoint().Subscribe([this] { Recycle(); });
  });
  // Without a way out the follower stands still and its last waypoint would not come, so the
  // listener is called by hand to move on to the sale path.
  if (!follower_->moving()) follower_->OnLastWaypoint().Invoke();
}

// Ends this trip and wipes what the next one must not inherit: listeners, timers, position, flags,
// price model and layer. A car with a spawner goes back to it, and one without is destroyed.
void Car::Recycle() {
  follower_->ClearWaypointListeners();
  follower_->Stop();
  CarSpawners* spawners = CarSpawners::instance();
  if (spawners) spawners->Forget(*this);
  LeaveArrivalArea();
  CancelHireTimer();
  CancelWaitRoutine();
  // A rescue still waiting from this trip would otherwise wake in the next one and push on a car
  // that had stopped for good reason.
  Kill(rescueRoutine_);
  transform().SetLocal(Vec3{0}, Quat{1, 0, 0, 0}, Vec3{1});
  isWaitBuy = false;
  isNotClick = false;
  vipModel_.reset();
  parkingSpace = nullptr;
  carStationStatus = CarStationStatus::Entrance;
  object().SetLayer(kUntappableLayer);
  if (carFirPs1) carFirPs1->Stop();
  if (carFirPs2) carFirPs2->Stop();
  if (CarSpawner* pool = carSpawner.TryGet()) {
    pool->Recycle(this);
  } else {
    Destroy(object());
  }
}

void Car::DelayShowCar() {
  Ref<Object> self(&object());
  Later(*this, kShowCarDelay, [self] {
    if (Object* car = self.get()) car->SetActive(true);
  });
}

// Catches up for a car that reached the buy point before the hired purchase could start;
// ArriveAtBuyPoint will not run again for it. The value passed in is ignored.
void Car::CheckFirstHire(double /*value*/) {
  if (isWaitBuy) HireBuyCar();
}

// Gives the car carWaitTime seconds before it leaves. Calling it again starts the wait from zero,
// as the earlier routine is cancelled first.
void Car::CarOut() {
  CancelWaitRoutine();
  Ref<Car> self(this);
  waitRoutine_ = Later(*this, carWaitTime, [self] {
    if (Car* car = self.get()) car->Out();
  });
}

void Car::CarWash() { CarInWash(carWashPathName, false); }
void Car::CarWashAndFix() { CarInWash(carWashAndFixPathName, true); }

// Sends the car through the wash, and with fix through the repair as well, on the way to its
// space. The space is assigned before the wash begins, so the car has somewhere to go when it
// comes out.
void Car::CarInWash(const std::string& pathName, bool fix) {
  object().SetLayer(kUntappableLayer);
  CancelWaitRoutine();
  if (CarSpawners* spawners = CarSpawners::instance()) {
    CarSpawners::Remove(spawners->entranceCars, *this);
    CarSpawners::Remove(spawners->noParkSpaceCars, *this);
  }
  follower_->ClearWaypointListeners();
  ParkingSpace* space = CarYard::current ? CarYard::current->AssignSpace(*this) : nullptr;
  if (!space) {
    Out();
    return;
  }
  parkingSpace = space;
  follower_->Follow(pathName, FollowOptions{.travelToStart = true});
  const GameDataManager* state = GameDataManager::instance();
  // Both times are read on entry, so an upgrade bought during the wash takes effect from the next
  // car on. The car's own fields serve when there is no data manager.
  const float washTime = state ? state->carWashTime() : carWashTime;
  const float fixTime = state ? state->carFixTime() : carFixTime;
  Ref<Car> self(this);
  const auto pauseFor = [this, self](float seconds) {
    follower_->Pause();
    // The pause ends by timer, and the car may have been destroyed by then, so it is looked up
    // through the Ref.
    Later(*this, seconds, [self] {
      if (Car* car = self.get()) car->follower_->Resume();
    });
  };
  follower_->OnWaypoint(kWashPauseWaypoint).Subscribe([pauseFor, washTime] { pauseFor(washTime); });
  if (fix) follower_->OnWaypoint(kFixPauseWaypoint).Subscribe([pauseFor, fixTime] { pauseFor(fixTime); });
  follower_->OnLastWaypoint().Subscribe([this] {
    follower_->ClearWaypointListeners();
    if (!parkingSpace || !CarYard::current) return;
    if (auto in = CarYard::current->InPath(*parkingSpace)) follower_->Follow(in);
    CarYard::current->CarInPlace(*parkingSpace);
    IntObservableProperty::SetValue("CarMaintainCount",
                                    IntObservableProperty::GetValue("CarMaintainCount") - 1);
  });
}

void Hire::Buy() {
  const float seconds =
      Car::BuffEnable() ? Car::ExpressBuyoutTime : static_cast<float>(SkillValue("RecycleTime"));
  // Removes a circle still showing; otherwise the assignment below would overwrite the only means
  // of removing it.
  Idle();
  CarIndicators& hooks = CarIndicators::Get();
  if (hooks.countdown) m_CountdownCircle = hooks.countdown(object(), Vec3{0, kBoothCircleHeight, 0}, seconds);
  if (hireAnimator) {
    hireAnimator->SetBool("Buy", true);
    hireAnimator->SetBool("Idle", false);
  }
}

void Hire::Idle() {
  if (m_CountdownCircle) {
    // Moved out and cleared before the call, so each circle is removed once even if Idle runs
    // again, which several car paths cause.
    auto remove = std::move(m_CountdownCircle);
    m_CountdownCircle = nullptr;
    remove();
  }
  if (hireAnimator) {
    hireAnimator->SetBool("Idle", true);
    hireAnimator->SetBool("Buy", false);
  }
}

}  // namespace tarnbury
