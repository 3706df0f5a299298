/*
 * Brings two kinds of visitor to the lot by turns: a gold car that pays coins when its offer is
 * accepted, and a special car that can be bought and parked in the yard. Update starts a visit
 * once nextCheck has passed, GoldCarIn picks whose turn it is and sets a timer to end it, and
 * GoldCarGetOut sends off whichever car is there. A bought car goes through SpecialCarIn and
 * ParkSpecialCar instead, and becomes an ordinary yard car at the end. Driving is carried on by
 * last-waypoint listeners, which look the car up again because it may be gone by then. The panel
 * works out the reward and passes the player's answer to the controller.
 */
#include "sim/visitors/gold_car.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/motion/path_follower.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/card_manager.h"
#include "meta/collection_manager.h"
#include "meta/quest_record_manager.h"
#include "services/ads/user_category_manager.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "sim/cars/car.h"
#include "sim/cars/car_links.h"
#include "sim/cars/car_spawners.h"
#include "sim/cars/scene_upgrade_button_manager.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"
#include "sim/scene/yard_scenery.h"
#include "sim/visitors/tap_to_bargain.h"
#include "sim/yard/parking_space.h"
#include "tutorial/guide_state_manager.h"
#include "ui/indicators/countdown_circle.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/random_source.h"
#include "util/zor_random.h"

namespace tarnbury {
namespace {

constexpr std::string_view kClick = "ui_button_click";

std::string_view FillState() { return ZorAds::IsRewardedVideoReady() ? "Fill" : "UnFill"; }

// The car and its direct children, where its colliders live.
void SetCarLayer(Object& car, int layer) {
  car.SetLayer(layer);
  for (int i = 0; i < car.childCount(); ++i) car.child(i)->SetLayer(layer);
}

// Without game data a skill reads as level 0, so its area counts as locked.
double SkillLevel(const std::string& skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataCurrentLevel(skill) : 0;
}

}  // namespace

// ---- GoldCarController

double GoldCarController::RealNow() const { return engine().time().realTime; }

PathFollower* GoldCarController::Follower() const {
  Object* car = goldCar.TryGet();
  return car ? car->Get<PathFollower>() : nullptr;
}

Collider* GoldCarController::CarCollider() const {
  Object* car = goldCar.TryGet();
  return car ? car->GetInChildren<Collider>(true) : nullptr;
}

// Also tells the two visitors apart: GoldCarGetOut deals with the gold car when this is true and
// with the special car otherwise.
bool GoldCarController::goldCarShown() const {
  Object* car = goldCar.TryGet();
  return car && car->activeSelf();
}

void GoldCarController::Start() {
  if (Object* car = goldCar.TryGet()) {
    car->SetActive(false);
    car->transform().SetPosition(startPos);
  }
  if (Object* smoke = smokeEffect.TryGet()) smoke->SetActive(false);
  YardTapActions& actions = YardTapActions::Get();
  // The hooks look the controller up at each call instead of capturing this one, so they do
  // nothing once it is gone.
  actions.stopGoldCarOutTimer = [] {
    if (GoldCarController* controller = GoldCarController::instance()) controller->StopCarOutTimer();
  };
  actions.setupTapToBargain = [](Panel& panel, int carId, int gameSeconds) {
    // A panel of another type is left untouched.
    if (auto* game = dynamic_cast<TapToBargainPanel*>(&panel))
      game->Setup(carId, static_cast<float>(gameSeconds));
  };
  if (Object* marker = speEffect.TryGet()) marker->SetActive(false);
}

void GoldCarController::Update() {
  // A bought car that the yard took away on its way in (a renovation of its area) ends its visit here, or
  // no visitor would come again this run.
  if (!cantcreateNewSpecialCar && !specialCar) {
    parkRetry_.Cancel();
    cantcreateNewSpecialCar = true;
    ScheduleNext();
  }
  // cantcreateNewSpecialCar is true while no special car is out, and a visit may begin only then.
  // The gold car blocks a new visit for as long as it is shown, its drive away included.
  if (RealNow() < nextCheck || goldCarShown() || !cantcreateNewSpecialCar) return;
  const GuideStateManager* guide = GuideStateManager::instance();
  // Returning here leaves nextCheck as it is, so if that time has passed already, the first visit
  // begins as soon as the guide's final dialog is done.
  if (!guide || !guide->guideHavePassFinalGuideFinishDialog().Value()) return;
  minCheckInterval = kUsualMinInterval;
  GoldCarIn();
}

// Each call replaces the earlier deadline. A visit sets one as it begins and another as it ends,
// and the later one counts.
void GoldCarController::ScheduleNext() {
  nextCheck = RealNow() + GameRandom().Range(minCheckInterval, maxCheckInterval);
}

void GoldCarController::GoldCarIn() {
  // The car cannot be tapped while it drives in; the listener at the end of the path turns the
  // collider on again.
  if (Collider* collider = CarCollider()) collider->SetEnabled(false);
  carOutTimer_.Cancel();
  // The timer starts before the turn is chosen, so it covers both kinds of visitor. When it runs
  // out, the visitor drives away as if refused.
  carOutTimer_ = engine().timers().After(this, kOutSeconds, [this] {
    minCheckInterval = kShortInterval;
    maxCheckInterval = kShortInterval;
    GoldCarGetOut(true);
  });
  // Set before anything below can return early: a turn that brings no car would otherwise be tried
  // again at the very next Update.
  ScheduleNext();
  // The flag flips whether or not a car turns up, so a special turn that fails is followed by a
  // gold one.
  if (showSpe) {
    showSpe = false;
    SpecialCarTurn();
    return;
  }
  showSpe = true;
  GameDataManager* data = GameDataManager::instance();
  // The allowance goes down when an offer is accepted, in GoldCarConfirmPanel::OnYes. At 0 the
  // gold turns stay empty.
  const bool dailyLeft = data && data->goldCarOneDayMaxNum && data->goldCarOneDayMaxNum->Value() > 0;
  // An empty turn keeps its timer: its end shortens the next intervals as a visitor's leaving does.
  if (!ZorAds::IsRewardedVideoReady() || !dailyLeft) return;
  Object* car = goldCar.TryGet();
  PathFollower* follower = Follower();
  if (!car || !follower) return;
  car->SetActive(true);
  follower->ClearWaypointListeners();
  // The car has to be hidden again if the path cannot be followed, since a shown gold car keeps
  // Update from starting another visit.
  if (!follower->Follow(inPathName)) {
    car->SetActive(false);
    return;
  }
  // On arrival the car becomes tappable and its glow starts. The listener removes itself first,
  // because the same follower later drives the leave path.
  follower->OnLastWaypoint().Subscribe(this, [this] {
    if (PathFollower* f = Follower()) f->ClearWaypointListeners();
    if (Collider* collider = CarCollider()) collider->SetEnabled(true);
    if (ParticleSystem* glow = effect.TryGet()) glow->Play();
  });
}

// Ends the current visit in one of three ways: the special car drives off and is destroyed, the
// gold car drives off and is hidden, or the gold car vanishes in smoke where it stands. After an
// empty turn it finds no car and returns.
void GoldCarController::GoldCarGetOut(bool animate) {
  // The visit is ending now, so the timer must not send the car off a second time.
  carOutTimer_.Cancel();
  if (ParticleSystem* glow = effect.TryGet()) glow->Stop();
  if (Object* marker = speEffect.TryGet()) marker->SetActive(false);
  if (!goldCarShown()) {
    Object* special = specialCar.TryGet();
    Car* car = SpecialCarComponent();
    if (!special || !car || !car->follower()) return;
    // A bought car on its way to its space is no longer a visitor.
    if (car->parkingSpace) return;
    // From here on a tap can no longer buy the car that is leaving.
    SetCarLayer(*special, kUntappableLayer);
    PathFollower& follower = *car->follower();
    follower.ClearWaypointListeners();
    follower.Follow(leavePathName, {.travelToStart = true});
    follower.OnLastWaypoint().Subscribe(this, [this] {
      Object* gone = specialCar.TryGet();
      if (Car* leaving = SpecialCarComponent()) {
        leaving->follower()->ClearWaypointListeners();
        // The list must not keep a car that is about to be destroyed.
        if (CarSpawners* spawners = CarSpawners::instance()) CarSpawners::Remove(spawners->allCars, *leaving);
      }
      specialCar = nullptr;
      // Out of the game at once; the object itself goes at the end of the frame, after its follower's call.
      if (gone) {
        gone->SetActive(false);
        Destroy(*gone);
      }
      // The reference is emptied and the flag restored within one call, so Update does not take
      // this for a car that the yard removed.
      ScheduleNext();
      cantcreateNewSpecialCar = true;
    });
    return;
  }
  // goldCarShown() has just found the object, so it is used without another check.
  Object& car = *goldCar;
  if (Collider* collider = CarCollider()) collider->SetEnabled(false);
  PathFollower* follower = Follower();
  if (animate && follower) {
    follower->ClearWaypointListeners();
    follower->Follow(leavePathName, {.travelToStart = true});
    follower->OnLastWaypoint().Subscribe(this, [this] {
      if (PathFollower* f = Follower()) f->ClearWaypointListeners();
      // Hiding waits for the end of the path, which keeps goldCarShown() true and holds back the
      // next visit until the car is out of sight.
      if (Object* c = goldCar.TryGet()) c->SetActive(false);
    });
  } else {
    // The car is hidden on the spot, so its follower is stopped and its listeners dropped;
    // otherwise an arrival could still switch on the collider and the glow.
    if (follower) {
      follower->ClearWaypointListeners();
      follower->Stop();
    }
    if (SpawnSomkeEffectPool* pool = SpawnSomkeEffectPool::instance())
      pool->CreateAt(car.transform().position());
    if (Object* smoke = smokeEffect.TryGet()) {
      smoke->transform().SetPosition(car.transform().position());
      smoke->SetActive(true);
    }
    car.SetActive(false);
  }
  ScheduleNext();
}

Car* GoldCarController::SpecialCarComponent() const {
  Object* car = specialCar.TryGet();
  return car ? car->Get<Car>() : nullptr;
}

// Adds the four skill levels of an area and takes off 1: levels 3, 2, 2 and 1 give 7. With all
// four at 0 the sum would be -1, which is returned as 0.
double GoldCarController::GetAreaCarLevel(int id) {
  const std::string n = std::to_string(id);
  const double level = SkillLevel("StaffValueArea" + n) + SkillLevel("StaffSpeedArea" + n) +
                       SkillLevel("StaffCountArea" + n) + SkillLevel("ParkingSpacePriceArea" + n) - 1;
  return level == -1 ? 0 : level;
}

// Number 1 and every number out of range give Trucks, without a log entry.
CarType GoldCarController::CarTypeNumToEnum(int n) {
  return n >= 2 && n <= kCarTypeCount ? CarTypeOfArea(n) : CarType::Trucks;
}

// Rebuilds the list of cars on offer from the config and draws one by weight. The result is a
// position in the specialAll lists, not a car id, and it is -1 when there is no game data.
int GoldCarController::ChoseCar() {
  specialAll.clear();
  specialAllWeight.clear();
  specialAllCarType.clear();
  specialAllName.clear();
  specialAllYear.clear();
  specialAllPrice.clear();
  specialAllIcon.clear();
  const GameDataManager* data = GameDataManager::instance();
  if (!data) return -1;
  const SpecialCarConfig& table = data->specialCarConfig();
  // The table is stored by column, so one index reads the same car from each of them.
  for (std::size_t i = 0; i < table.Id.size(); ++i) {
    const int t = static_cast<int>(std::trunc(table.CarType[i]));
    const CarType type = CarTypeNumToEnum(t);
    // The area is open once its unlock skill has a level, as the yard counts it.
    const bool open = SkillLevel(AreaKey("UnlockMoneyRequiredArea", AreaNumber(type))) > 0;
    // A row needs both an open area and enough levels there: at area level 7 a car with an
    // UnlockLevel of 8 is left out.
    if (GetAreaCarLevel(t) < table.UnlockLevel[i] || !open) continue;
    const int id = static_cast<int>(std::trunc(table.Id[i]));
    // Id, weight and type are pushed together so that the drawn position fits all three lists. The
    // other details are kept by car id for the getters below.
    specialAll.push_back(table.Id[i]);
    specialAllWeight.push_back(static_cast<float>(table.Weight[i]));
    specialAllCarType.push_back(type);
    specialAllName[id] = table.Name[i];
    specialAllYear[id] = table.Year[i];
    specialAllPrice[id] = table.CarCost[i];
    specialAllIcon[id] = table.SourcePath[i];
  }
  return ZorRandom::Roll(specialAllWeight);
}

// This and the getters for price and year know just the cars that passed the last ChoseCar.
// Another id gives an empty name or 0.
std::string GoldCarController::GetCarName(int id) const {
  const auto found = specialAllName.find(id);
  return found == specialAllName.end() ? std::string{} : found->second;
}

double GoldCarController::GetCarPrice(int id) const {
  const auto found = specialAllPrice.find(id);
  return found == specialAllPrice.end() ? 0 : found->second;
}

int GoldCarController::GetCarYear(int id) const {
  const auto found = specialAllYear.find(id);
  return found == specialAllYear.end() ? 0 : static_cast<int>(found->second);
}

std::shared_ptr<const Texture> GoldCarController::GetCarIcon(int id) const {
  const auto found = specialAllIcon.find(id);
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  // The catalog is asked for an icon only when it knows the id. Without an icon the result is
  // null, and the warning names the source path from the config.
  std::shared_ptr<const Texture> icon = catalog && catalog->Find(id) ? catalog->GetCarIcon(id) : nullptr;
  if (!icon) LogWarning("找不到: {}", found == specialAllIcon.end() ? std::string{} : found->second);
  return icon;
}

// Draws a car, builds it and sends it down the street. Each failure returns false with no special
// car left behind, so the visits can go on.
bool GoldCarController::SpecialCarTurn() {
  const int index = ChoseCar();
  if (index < 0) return false;
  const auto at = static_cast<std::size_t>(index);
  specialCarId = static_cast<int>(std::trunc(specialAll[at]));
  specialCarType = specialAllCarType[at];
  // Every car model ships with the game, so a model that is not a template is not to be had at all.
  const std::string path = "CarPrefabs/" + specialAllIcon[specialCarId];
  Object* made = engine().LoadTemplate(path) ? engine().Instantiate(path, &object()) : nullptr;
  Car* car = made ? made->Get<Car>() : nullptr;
  // The rest of the visit depends on the follower, so a model without a Car or a follower is
  // destroyed at once.
  if (!car || !car->follower()) {
    if (made) DestroyImmediate(*made);
    return false;
  }
  specialCar = *made;
  // The car stays untappable until it has arrived, when the listener below moves it to
  // kSpecialCarLayer.
  SetCarLayer(*made, kUntappableLayer);
  Vec3 angles = made->transform().localEulerAngles();
  angles.y = -180;
  made->transform().SetLocalEulerAngles(angles);
  car->carType = specialCarType;
  car->carId = specialCarId;
  PathFollower& follower = *car->follower();
  follower.speed = kSpecialPathSpeed;
  CarSpawners* spawners = CarSpawners::instance();
  // A flame is added if the model has none and the spawners supply one. Its first two children,
  // where present, become the car's two flame effects.
  if (!car->hasFir && spawners && spawners->carFir) {
    Object& flame = engine().Instantiate(*spawners->carFir, made);
    flame.transform().SetLocalPosition(Vec3{0});
    car->hasFir = true;
    if (flame.childCount() > 0) car->carFirPs1 = flame.child(0)->Get<ParticleSystem>();
    if (flame.childCount() > 1) car->carFirPs2 = flame.child(1)->Get<ParticleSystem>();
  }
  car->carSpeed = kSpecialFlameSpeed;
  follower.speed = kSpecialFlameSpeed;
  car->carStationStatus = CarStationStatus::Carport;
  // The album entry opens when the car shows up, whether or not it is bought.
  if (CollectionManager* album = CollectionManager::instance()) album->SetUnlockState(specialCarId, true);
  car->isSpeCar = true;
  // Set once the car is fully built. From now on Update starts no visit until the car has left,
  // parked or been taken away.
  cantcreateNewSpecialCar = false;
  ZorAnalytics::LogEvent("SpecialCarAsk", "Ask", 0);
  follower.ClearWaypointListeners();
  if (!follower.Follow(inPathName)) {
    // Undoes the steps above: with the flag still false and no car driving, the visits would stand
    // still.
    specialCar = nullptr;
    DestroyImmediate(*made);
    cantcreateNewSpecialCar = true;
    return false;
  }
  follower.OnLastWaypoint().Subscribe(this, [this] {
    Object* waiting = specialCar.TryGet();
    Car* arrived = SpecialCarComponent();
    if (!waiting || !arrived) return;
    arrived->follower()->ClearWaypointListeners();
    SetCarLayer(*waiting, kSpecialCarLayer);
    specialOnParkingSpace = true;
    // The marker goes to the spot where the car actually stopped.
    if (Object* marker = speEffect.TryGet()) {
      marker->transform().SetPosition(waiting->transform().position());
      marker->SetActive(true);
    }
  });
  return true;
}

// Moves the special car into the yard. It also calls itself again through parkRetry_ while no
// space is free, and a car that already has a space is left alone.
void GoldCarController::SpecialCarIn() {
  Car* car = SpecialCarComponent();
  if (!car || car->parkingSpace) return;
  // The car is taken, so further taps must not reach it while it waits for a space or drives in.
  SetCarLayer(car->object(), kUntappableLayer);
  // The yard takes the car as it takes a bought one: the space is held, and its stored id brings the car
  // back at the next start from now on, so that a car paid for is never lost on its way in.
  ParkingSpace* space = CarYard::current ? CarYard::current->AssignSpace(*car) : nullptr;
  if (!space) {
    // A full area: its first talking salesman closes his sale at once, which frees a space.
    const int line = static_cast<int>(specialCarType);
    if (const SalesmanGenerator* staff = SalesmanGenerator::instance();
        staff && line < static_cast<int>(staff->salesmen().size())) {
      for (const Ref<Salesman>& ref : staff->salesmen()[static_cast<std::size_t>(line)]) {
        Salesman* salesman = ref.TryGet();
        if (!salesman || !salesman->isTalk()) continue;
        salesman->finishCustomerTime = 0.1f;
        // One sale is enough to free one space, so the other talks go on undisturbed.
        break;
      }
    }
    // The list is held as a copy, so recycling a circle cannot change what the loop runs over.
    const std::vector<CountdownCircle*> circles = CountdownCircleOwners::salesman();
    for (CountdownCircle* circle : circles) CountdownCircle::Recycle(circle);
    // At most one retry is pending. The tries go on until a space is assigned or the car is gone.
    parkRetry_.Cancel();
    parkRetry_ = engine().timers().After(this, kParkRetrySeconds, [this] { SpecialCarIn(); });
    return;
  }
  // This must be set before the drive: the listeners in ParkSpecialCar read their target from it,
  // and GoldCarGetOut sees by it that the car is no longer a visitor.
  car->parkingSpace = space;
  ParkSpecialCar(*car);
}

// Drives a bought car in over two paths, first the one named after its car type with Special at
// the end, then the yard's own path into the assigned space. Each path's listener starts what
// comes next.
void GoldCarController::ParkSpecialCar(Car& car) {
  if (CarShakeAnim* shake = car.shake()) shake->SetState(0);
  // The car joins the yard's list before it moves, as it now belongs to the yard.
  if (CarSpawners* spawners = CarSpawners::instance()) spawners->allCars.emplace_back(car);
  PathFollower& follower = *car.follower();
  follower.ClearWaypointListeners();
  if (ParticleSystem* glow = effect.TryGet()) glow->Stop();
  if (Object* marker = speEffect.TryGet()) marker->SetActive(false);
  const std::string toRow = std::string(CarTypeName(specialCarType)) + "Special";
  if (!follower.Follow(toRow)) LogError("No path {} for the special car", toRow);
  follower.OnLastWaypoint().Subscribe(this, [this] {
    Car* driving = SpecialCarComponent();
    ParkingSpace* space = driving ? driving->parkingSpace : nullptr;
    // If the yard took the car away on the drive, nothing is done here, and Update notices the
    // empty reference and ends the visit.
    if (!driving || !space) return;
    // Without this the first listener would run again at the end of the second path and send the
    // car round once more.
    driving->follower()->ClearWaypointListeners();
    if (CarYard::current) {
      if (auto in = CarYard::current->InPath(*space))
        driving->follower()->Follow(in, FollowOptions{.travelToStart = true});
    }
    driving->follower()->OnLastWaypoint().Subscribe(this, [this] {
      Car* parked = SpecialCarComponent();
      ParkingSpace* target = parked ? parked->parkingSpace : nullptr;
      if (!parked || !target) return;
      parked->follower()->ClearWaypointListeners();
      // The buyer is cleared before the yard hears that the car is in place, so the new car does
      // not start with an earlier customer attached.
      target->buyer = nullptr;
      if (CarYard::current) CarYard::current->CarInPlace(*target);
      // Letting go of the reference hands the car over for good: a later GoldCarGetOut no longer
      // finds it. The flag below then lets the next visitor come.
      specialCar = nullptr;
      ScheduleNext();
      cantcreateNewSpecialCar = true;
      if (GameDataManager* state = GameDataManager::instance(); state && state->inParkingSpaceCarNum)
        state->inParkingSpaceCarNum->SetValue(state->inParkingSpaceCarNum->Value() + 1);
    });
  });
}

// ---- GoldCarConfirmPanel

double GoldCarConfirmPanel::RewardFor(double perMinute, double minutes, int cardPercent) {
  // The card bonus is a percentage on top: 200 a minute for 10 minutes with a bonus of 25 gives
  // 200 * 10 * 1.25 = 2500.
  const float factor = 1.0f + static_cast<float>(cardPercent) / 100.0f;
  return perMinute * minutes * static_cast<double>(factor);
}

void GoldCarConfirmPanel::OnEnable() {
  Panel::OnEnable();
  // The reward is worked out each time the panel is enabled and kept in the field, so the amount
  // shown is the amount OnYes pays. Users in category 1 get a random number of minutes instead of
  // the fixed one.
  double minutes = kMinutes;
  if (UserCategoryManager* users = UserCategoryManager::instance();
      users && users->userCategory() && users->userCategory()->Value() == 1)
    minutes = GameRandom().Range(kCategoryOneMin, kCategoryOneMax);
  const ExpectedEarnCoinSpeedText* income = ExpectedEarnCoinSpeedText::instance();
  const CardManager* cards = CardManager::instance();
  // Without an income display the rate is 0 and so is the reward; without cards there is just no
  // bonus.
  reward = RewardFor(income ? income->GetExceptedEarnCoinSpeed() : 0, minutes,
                     cards ? cards->GetCardPropertyForID(kBonusCard) : 0);
  if (Text* text = rewardText.TryGet()) text->SetText("$" + Digit::Format(reward, 3));
}

void GoldCarConfirmPanel::Start() {
  Panel::Start();
  if (Button* yes = yesButton.TryGet()) yes->onClick.Subscribe(this, [this] { OnYes(); });
  if (Button* no = noButton.TryGet()) no->onClick.Subscribe(this, [this] { OnNo(); });
  // Closed without an answer, the car stays where it stands, to be tapped again.
  if (Button* button = closeButton.TryGet()) button->onClick.Subscribe(this, [this] { Close(); });
  if (Object* claim = yesButtonCliamText.TryGet()) claim->SetActive(true);
  ZorAnalytics::LogEvent("AdsVipCar", FillState(), 0);
  ZorAnalytics::LogEvent("Ads", FillState(), 0);
}

void GoldCarConfirmPanel::OnYes() {
  // A second tap while the panel closes must not pay again or use up another of the day's offers.
  if (closing()) return;
  PlayUiSound(kClick);
  if (RewardEffectSpawners* spawners = RewardEffectSpawners::instance())
    spawners->ClaimCoinsWithSpecificCount(reward, kCoinEffectCount, "GoldCar", nullptr);
  // An accepted gold car vanishes in smoke where it stands, while a refused one drives away.
  if (GoldCarController* controller = GoldCarController::instance()) controller->GoldCarGetOut(false);
  if (TarnburyIdleQuestRecordManager* quests = TarnburyIdleQuestRecordManager::instance()) {
    quests->goldCarAdCount().SetValue(quests->goldCarAdCount().Value() + 1);
    quests->rewardAdCount().SetValue(quests->rewardAdCount().Value() + 1);
    // The coins also count towards the worth of sales that the quests track.
    quests->totalSaledWorth().SetValue(quests->totalSaledWorth().Value() + reward);
  }
  // Only an accepted offer uses up the day's allowance, which GoldCarIn checks before it shows the
  // car.
  if (GameDataManager* data = GameDataManager::instance(); data && data->goldCarOneDayMaxNum)
    data->goldCarOneDayMaxNum->SetValue(data->goldCarOneDayMaxNum->Value() - 1);
  Close();
}

void GoldCarConfirmPanel::OnNo() {
  if (closing()) return;
  PlayUiSound(kClick);
  ZorAnalytics::LogEvent("Ads", "VipCar", "Close");
  // The car drives off and the allowance stays as it was, so a refusal costs the player none of
  // the day's offers.
  if (GoldCarController* controller = GoldCarController::instance()) controller->GoldCarGetOut(true);
  Close();
}

}  // namespace tarnbury
