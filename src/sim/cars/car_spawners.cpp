/*
 * Sends cars to the yard on a repeating timer, names the approach path of an area and builds paths
 * from lists of points. An attempt picks an area, then a model id for it, then the pool that makes
 * this model, and ends without a car when one of these steps yields nothing. The hire level gates
 * the timer, and changes to the watched properties restart it. Cars sent this way count against a
 * limit until CarLeftGenerateArea lowers the count.
 */
#include "sim/cars/car_spawners.h"

#include <algorithm>
#include <charconv>

#include "core/properties/typed_properties.h"
#include "engine/base/log.h"
#include "engine/motion/path_follower.h"
#include "engine/motion/paths.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "meta/collection_manager.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "sim/cars/car_links.h"
#include "util/random_source.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {
namespace {

constexpr double kFirstCarDelay = 1;
constexpr float kPoolCarSpeed = 30;

// Without game data the level is 0, which the tests for a level above 0 read as locked or not
// hired.
double SkillLevel(const std::string& skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataCurrentLevel(skill) : 0;
}
// The 0 returned without game data makes CreateCar start no timer.
double SkillValue(const std::string& skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataValue(skill, -1) : 0;
}

// Empty parts are kept: "3||5" gives "3", "" and "5", and an empty text gives one empty part.
// Callers have to deal with these themselves.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find(separator, begin);
    parts.emplace_back(
        text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return parts;
}

// The whole text has to be a number: "12" gives 12, while "12x", an empty text or a value too
// large for int gives 0.
int ToInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace

Car* CarSpawner::Create() {
  Car* car = ZorPool<Car, CarSpawner>::Create();
  if (!car) return nullptr;
  car->carType = carType;
  car->carId = carId;
  // The flag stays with the pooled car, so a car handed out again gets no second flame. CarFlames
  // plays the first child as the exhaust and emits the backfire from the second.
  if (!car->hasFir && carFir) {
    Object& flame = engine().Instantiate(*carFir, &car->object());
    flame.transform().SetLocalPosition(Vec3{0});
    car->hasFir = true;
    if (flame.childCount() > 0) car->carFirPs1 = flame.child(0)->Get<ParticleSystem>();
    if (flame.childCount() > 1) car->carFirPs2 = flame.child(1)->Get<ParticleSystem>();
  }
  car->carSpeed = kPoolCarSpeed;
  return car;
}

void CarSpawners::Awake() { NameCarLayers(); }

void CarSpawners::Start() {
  // The delayed calls and observers look the spawner up through this Ref when they run, and do
  // nothing if it is gone.
  Ref<CarSpawners> self(this);
  ZorTiming::CallDelayed(
      kFirstCarDelay,
      [self] {
        if (CarSpawners* spawners = self.get()) spawners->CreateCar();
      },
      Segment::Update, {}, CallOwner(this));
  // A change of this value starts the timer afresh with the new interval and, once a buyer is
  // hired, also tries to send a car at once.
  if (auto come = DoubleObservableProperty::GetGlobal("CarCome")) {
    const auto id = come->AddObserver([self](const double&) {
      if (CarSpawners* spawners = self.get()) spawners->CreateCar();
    });
    unsubscribe_.push_back([come, id] { come->RemoveObserver(id); });
  }
  // Before the buyer is hired, one car comes per start, for the player to buy by hand.
  ZorTiming::CallDelayed(
      kFirstCarDelay,
      [self] {
        CarSpawners* spawners = self.get();
        if (spawners && !(SkillLevel("Hire") > 0)) spawners->TryGenerateRandomCar();
      },
      Segment::Update, {}, CallOwner(this));
  // Until the hire level is above 0 CreateCar returns early, so this observer is what starts the
  // timer when the buyer is hired during play.
  if (auto hire = DoubleObservableProperty::GetGlobal("Hire")) {
    const auto id = hire->AddObserver([self](const double& value) {
      if (CarSpawners* spawners = self.get(); spawners && value > 0) spawners->CreateCar();
    });
    unsubscribe_.push_back([hire, id] { hire->RemoveObserver(id); });
  }
}

// The observers sit on global properties, which would otherwise go on holding callbacks for a
// destroyed spawner.
void CarSpawners::OnDestroy() {
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  if (createCarHandle_.IsValid()) ZorTiming::KillCoroutines(createCarHandle_);
}

// Stopping the old timer first keeps two from running side by side, and means that a level or
// interval of 0 leaves none running. Otherwise one attempt is made now and further ones follow at
// the interval.
void CarSpawners::CreateCar() {
  if (createCarHandle_.IsValid()) ZorTiming::KillCoroutines(createCarHandle_);
  createCarHandle_ = {};
  if (!(SkillLevel("Hire") > 0)) return;
  const double interval = SkillValue("CarCome");
  if (!(interval > 0)) return;
  TryGenerateRandomCar();
  Ref<CarSpawners> self(this);
  createCarHandle_ = ZorTiming::CallForever(
      interval,
      [self] {
        if (CarSpawners* spawners = self.get()) spawners->TryGenerateRandomCar();
      },
      Segment::Update, {}, CallOwner(this));
}

bool CarSpawners::IsUnlocked() const { return SkillLevel("UnlockMoneyRequiredArea1") > 0; }

// The count goes up once a car exists, so a failed attempt takes no place in the arrival area. The
// drawn model is noted as recent by then, even if no car comes of it.
void CarSpawners::TryGenerateRandomCar() {
  if (!IsUnlocked() || currentCarCountInGenerateArea >= maxCarCountInGenerateArea) return;
  CarSpawner* pool = GetRandomCarSpawner();
  if (!pool) return;
  // PoolFor returns an existing pool without touching its flame, so the current one is passed on
  // here.
  pool->carFir = carFir;
  Car* car = pool->Create();
  if (!car) return;
  car->carSpawner = pool;
  allCars.emplace_back(car);
  entranceCars.emplace_back(car);
  noParkSpaceCars.emplace_back(car);
  car->InitCar();
  ++currentCarCountInGenerateArea;
  if (CollectionManager* album = CollectionManager::instance()) album->SetUnlockState(car->carId, true);
}

// With no yard built, zeros stand for the free spaces, which makes GetRandomCarType fall back on
// the unlocked areas.
CarSpawner* CarSpawners::GetRandomCarSpawner() {
  const std::vector<int> rest =
      CarYard::current ? CarYard::current->QueryParkingSpaceNum() : std::vector<int>(kCarTypeCount, 0);
  const int t = GetRandomCarType(rest);
  const int rareLevel = static_cast<int>(SkillLevel(AreaKey("StageLevelArea", t)));
  const std::string key = GetRandomTypeWithCarId(t, rareLevel);
  if (key.empty()) return nullptr;
  return PoolFor(t, key);
}

// Pools are kept per area and key, and one whose object is gone is built again. A failure stores
// nothing, so a later draw of the same model tries the load once more.
CarSpawner* CarSpawners::PoolFor(int t, const std::string& key) {
  auto& pools = carSpawnerByCarId[t];
  if (auto found = pools.find(key); found != pools.end() && found->second) return found->second.get();
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  const std::string path = catalog ? catalog->GetPrefabPath(key) : std::string();
  if (path.empty()) return nullptr;
  const Object* model = engine().LoadTemplate(path);
  if (!model) {
    LogWarning("No car model at {}", path);
    return nullptr;
  }
  Object* poolObject = carSpawner ? &engine().Instantiate(*carSpawner, &object()) : &object().AddChild("");
  poolObject->SetName("CarSpawner_" + key);
  CarSpawner* pool = poolObject->Get<CarSpawner>();
  if (!pool) pool = &poolObject->Add<CarSpawner>();
  pool->carFir = carFir;
  pool->prefab = const_cast<Object*>(model);
  // For the key "Car3_12" this takes the text after the underscore and gives 12.
  pool->carId = ToInt(key.substr(key.find('_') + 1));
  pool->maxSize = kPoolSize;
  pool->carType = CarTypeOfArea(t);
  pools[key] = pool;
  return pool;
}

// An area enters the draw once however many spaces it has: with {0, 2, 1}, the second and third
// areas get one entry apiece. With no space free, the unlocked areas are drawn from instead, so a
// car can still come; the first area stands in when none is unlocked.
int CarSpawners::GetRandomCarType(const std::vector<int>& restSpaces) {
  currentProbabilityCarType.clear();
  for (std::size_t i = 0; i < carTypes.size() && i < restSpaces.size(); ++i) {
    if (restSpaces[i] >= 1) currentProbabilityCarType.push_back(carTypes[i]);
  }
  if (currentProbabilityCarType.empty()) {
    for (int t : carTypes) {
      if (SkillLevel(AreaKey("UnlockMoneyRequiredArea", t)) > 0) currentProbabilityCarType.push_back(t);
    }
  }
  if (currentProbabilityCarType.empty()) currentProbabilityCarType.push_back(carTypes[0]);
  const int pick = GameRandom().Range(0, static_cast<int>(currentProbabilityCarType.size()));
  return currentProbabilityCarType[static_cast<std::size_t>(pick)];
}

std::string CarSpawners::GetRandomTypeWithCarId(int t, int rareLevel) {
  const GameData* data = GameData::instance();
  std::string ids = data ? data->GetGameDataValueString(AreaKey("TypeArea", t), rareLevel) : std::string();
  if (const GameDataManager* state = GameDataManager::instance()) {
    const int resets = static_cast<int>(SkillLevel(AreaKey("ResetNumArea", t)));
    if (resets >= 0 && resets < GameDataManager::kResetCounts) {
      // The lists of the current reset count and of the lower ones are joined as they stand, so
      // the separators must come from the strings themselves: "3|4" and "|5" split into 3, 4 and
      // 5. An id that occurs twice is twice as likely to be picked.
      for (int list = resets; list >= 0; --list) ids += state->AreaResetCarIds(t, list);
    }
  }
  std::vector<std::string> split;
  for (std::string& id : Split(ids, '|')) {
    if (!id.empty()) split.push_back(std::move(id));
  }
  CheckRecent(t);
  std::vector<std::string> candidates = GetNotRecentPossibility(t, split);
  // When every model is recent, the whole list is used.
  if (candidates.empty()) candidates = split;
  if (candidates.empty()) return {};
  const std::string pick =
      candidates[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(candidates.size())))];
  // Noted after the draw, so the history can hold one entry more than recentCount until the next
  // CheckRecent.
  recentIds[t].push_back(pick);
  return "Car" + std::to_string(t) + "_" + pick;
}

// Drops the oldest picks, which makes them eligible again: with recentCount 2 and a history of 4,
// 7, 9, the 4 goes and 7 and 9 stay barred.
void CarSpawners::CheckRecent(int t) {
  auto& recent = recentIds[t];
  while (static_cast<int>(recent.size()) > recentCount) recent.pop_front();
}

std::vector<std::string> CarSpawners::GetNotRecentPossibility(int t, const std::vector<std::string>& ids) {
  const auto& recent = recentIds[t];
  std::vector<std::string> result;
  for (const std::string& id : ids) {
    if (std::find(recent.begin(), recent.end(), id) == recent.end()) result.push_back(id);
  }
  return result;
}

std::vector<int> CarSpawners::TypeAreaIds(int t, int rareLevel) const {
  const GameData* data = GameData::instance();
  const std::string ids =
      data ? data->GetGameDataValueString(AreaKey("TypeArea", t), rareLevel) : std::string();
  std::vector<int> result;
  // Without this return, Split would give one empty part and ToInt would turn it into an id of 0.
  if (ids.empty()) return result;
  for (const std::string& id : Split(ids, '|')) result.push_back(ToInt(id));
  return result;
}

// Sorts by falling price and draws from the first two: prices of 300, 500 and 400 leave the cars
// at 500 and 400. Equal prices keep their list order, as does the whole list without a catalog. A
// result of 0 means the area has no ids.
int CarSpawners::GetMost2ValuableCarIdWithCarType(int t, int rareLevel) {
  std::vector<int> ids = TypeAreaIds(t, rareLevel);
  if (ids.empty()) return 0;
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  std::stable_sort(ids.begin(), ids.end(), [catalog](int a, int b) {
    return catalog && catalog->GetCarPrice(a) > catalog->GetCarPrice(b);
  });
  const int count = std::min<int>(2, static_cast<int>(ids.size()));
  return ids[static_cast<std::size_t>(GameRandom().Range(0, count))];
}

// Draws from the last two ids without looking up prices, so the result is among the dearest as
// long as the list runs from cheap to dear. With five ids the index is 4 or 3; with a single id it
// is 0.
int CarSpawners::GetMost2ValuableCarIdWithCarTypeQuick(int t, int rareLevel) {
  const std::vector<int> ids = TypeAreaIds(t, rareLevel);
  if (ids.empty()) return 0;
  const int count = std::min<int>(2, static_cast<int>(ids.size()));
  return ids[ids.size() - static_cast<std::size_t>(1 + GameRandom().Range(0, count))];
}

int CarSpawners::GetCarIdWithCarType(int t, int rareLevel) {
  const std::vector<int> ids = TypeAreaIds(t, rareLevel);
  if (ids.empty()) return 0;
  return ids[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(ids.size())))];
}

// Makes a car outside the normal flow: it checks neither the unlock nor the limit, and the car is
// neither counted, listed nor passed to InitCar. The pick still enters the recent history of its
// area.
Car* CarSpawners::CreateRandomTypeCar() {
  const GameDataManager* state = GameDataManager::instance();
  const bool all =
      state && state->isDownloadResourSuccesDefault && state->isDownloadResourSuccesDefault->Value();
  const int t = all ? carTypes6[static_cast<std::size_t>(GameRandom().Range(0, 6))]
                    : carTypes3[static_cast<std::size_t>(GameRandom().Range(0, 3))];
  const int rareLevel = static_cast<int>(SkillLevel(AreaKey("StageLevelArea", t)));
  const std::string key = GetRandomTypeWithCarId(t, rareLevel);
  CarSpawner* pool = key.empty() ? nullptr : PoolFor(t, key);
  Car* car = pool ? pool->Create() : nullptr;
  if (!car) return nullptr;
  car->carSpawner = pool;
  if (car->follower()) car->follower()->speed = 20;
  car->carStationStatus = CarStationStatus::In;
  car->istestt = true;
  return car;
}

// Cars on their way are ignored here, unlike in the draw for a new car, and a missing yard counts
// as full. The call overwrites the candidate list that GetRandomCarType also uses; both clear it
// before filling it.
bool CarSpawners::ParkSpaceIsFull() {
  currentProbabilityCarType.clear();
  if (!CarYard::current) return true;
  const std::vector<int> rest = CarYard::current->QueryParkingSpaceNumNoRoad();
  for (std::size_t i = 0; i < rest.size() && i < carTypes.size(); ++i) {
    if (rest[i] >= 1) currentProbabilityCarType.push_back(carTypes[i]);
  }
  return currentProbabilityCarType.empty();
}

void CarSpawners::CarLeftGenerateArea() {
  currentCarCountInGenerateArea = std::max(0, currentCarCountInGenerateArea - 1);
}

// Leaves the arrival count alone; that is lowered through CarLeftGenerateArea.
void CarSpawners::Forget(Car& car) {
  Remove(allCars, car);
  Remove(entranceCars, car);
  Remove(noParkSpaceCars, car);
}

// Entries whose car no longer exists are swept out along with the given one.
void CarSpawners::Remove(std::vector<Ref<Car>>& list, const Car& car) {
  std::erase_if(list, [&car](const Ref<Car>& entry) { return entry.get() == &car || !entry; });
}

int CarSpawners::IndexOf(const std::vector<Ref<Car>>& list, const Car* car) {
  // An entry whose car is gone could otherwise match a null argument and give a false index.
  if (!car) return -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == car) return static_cast<int>(i);
  }
  return -1;
}

void CarPathManager::Awake() {
  // Without names set on the scene object, each area takes "ApproachPath" + its area number.
  if (entrncepathManagerTemp.empty()) {
    for (int i = 0; i < kCarTypeCount; ++i) {
      entrncepathManagerTemp.push_back(AreaKey("ApproachPath", i + 1));
      cartypeTemp.push_back(static_cast<CarType>(i));
    }
  }
  // Names and types are paired by position: surplus entries of the longer list are ignored, and
  // for a type listed twice the later name wins.
  for (std::size_t i = 0; i < entrncepathManagerTemp.size() && i < cartypeTemp.size(); ++i) {
    entrncepathManagers[cartypeTemp[i]] = entrncepathManagerTemp[i];
  }
}

const std::string& CarPathManager::GetEntrncePath(CarType type) {
  auto found = entrncepathManagers.find(type);
  if (found == entrncepathManagers.end()) {
    LogError("No approach path for the area of {}", CarTypeName(type));
    // Storing the default name means the error is logged once per missing area, since the next
    // call finds the entry.
    found = entrncepathManagers.emplace(type, AreaKey("ApproachPath", AreaNumber(type))).first;
  }
  return found->second;
}

std::shared_ptr<const Path> CarPathManager::MakePath(const char* name,
                                                     const std::vector<Transform*>& points) {
  Object& holder = object().AddChild(name);
  std::vector<Vec3> positions;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Object& waypoint = holder.AddChild("Waypoint " + std::to_string(i));
    // A null point becomes the world origin instead of being skipped, so the waypoint numbers
    // still match the indices of the input.
    const Vec3 at = points[i] ? points[i]->position() : Vec3{0};
    waypoint.transform().SetPosition(at);
    positions.push_back(at);
  }
  return std::make_shared<const Path>(std::move(positions));
}

std::shared_ptr<const Path> CarPathManager::GetInPath(const std::vector<Transform*>& points) {
  return MakePath("Entrnce In (Runtime Creation)", points);
}

std::shared_ptr<const Path> CarPathManager::GetOutPath(const std::vector<Transform*>& points) {
  return MakePath("Entrnce Out (Runtime Creation)", points);
}

}  // namespace tarnbury
