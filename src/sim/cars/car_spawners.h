// When a car arrives and which car it is: the arrival timer, the model pools and the approach paths.
#pragma once

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/motion/path.h"
#include "engine/scene/ref.h"
#include "sim/cars/car.h"
#include "sim/cars/car_type.h"
#include "util/pool/zor_pool.h"
#include "util/timing/coroutine_handle.h"

namespace tarnbury {

class Transform;

// The pool of one car model; at most `maxSize` cars of it exist at once.
class CarSpawner : public ZorPool<Car, CarSpawner> {
 public:
  CarType carType = CarType::Trucks;
  int carId = 0;
  Ref<Object> carFir;

  Car* Create() override;
  void SetPoolCarType(CarType type) { carType = type; }
  void SetCarId(int id) { carId = id; }
};

class CarSpawners : public Singleton<CarSpawners> {
 public:
  static constexpr int kPoolSize = 10;

  // The template of a model pool, and the flame effect every pooled car gets once.
  Ref<Object> carSpawner;
  Ref<Object> carFir;
  // type t (area number) -> model key "Car{t}_{id}" -> pool.
  std::map<int, std::map<std::string, Ref<CarSpawner>>> carSpawnerByCarId;
  std::vector<Ref<Car>> allCars;
  std::vector<Ref<Car>> entranceCars;
  std::vector<Ref<Car>> noParkSpaceCars;
  int maxCarCountInGenerateArea = 6;
  int currentCarCountInGenerateArea = 0;
  std::array<int, 6> carTypes{1, 2, 3, 4, 5, 6};
  std::array<int, 3> carTypes3{1, 2, 3};
  std::array<int, 6> carTypes6{1, 2, 3, 4, 5, 6};
  std::vector<int> currentProbabilityCarType;
  int recentCount = 2;
  std::map<int, std::list<std::string>> recentIds;

  int lineupCount() const { return currentCarCountInGenerateArea; }

  void CreateCar();
  bool IsUnlocked() const;
  void TryGenerateRandomCar();
  CarSpawner* GetRandomCarSpawner();
  // Entry i of `restSpaces` is area i + 1.
  int GetRandomCarType(const std::vector<int>& restSpaces);
  std::string GetRandomTypeWithCarId(int t, int rareLevel);
  void CheckRecent(int t);
  std::vector<std::string> GetNotRecentPossibility(int t, const std::vector<std::string>& ids);
  int GetMost2ValuableCarIdWithCarType(int t, int rareLevel);
  int GetMost2ValuableCarIdWithCarTypeQuick(int t, int rareLevel);
  int GetCarIdWithCarType(int t, int rareLevel);
  Car* CreateRandomTypeCar();
  bool ParkSpaceIsFull();
  void CarLeftGenerateArea();

  // Bookkeeping the cars call: out of every list, out of the arrival area.
  void Forget(Car& car);
  static void Remove(std::vector<Ref<Car>>& list, const Car& car);
  static int IndexOf(const std::vector<Ref<Car>>& list, const Car* car);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The pool of the model key, made on first use; nullptr when the model has no template.
  CarSpawner* PoolFor(int t, const std::string& key);
  std::vector<int> TypeAreaIds(int t, int rareLevel) const;

  CoroutineHandle createCarHandle_;
  std::vector<std::function<void()>> unsubscribe_;
};

// Each area's approach path, and the drive-in and drive-out paths of the parking spaces.
class CarPathManager : public Singleton<CarPathManager> {
 public:
  // Pairwise: the approach path's registered name and its area.
  std::vector<std::string> entrncepathManagerTemp;
  std::vector<CarType> cartypeTemp;
  std::map<CarType, std::string> entrncepathManagers;

  // The registered name of the area's approach path ("ApproachPath1" for the trucks by default).
  const std::string& GetEntrncePath(CarType type);
  // A new object under this one whose children are the waypoints, placed at the points' world positions.
  std::shared_ptr<const Path> GetInPath(const std::vector<Transform*>& points);
  std::shared_ptr<const Path> GetOutPath(const std::vector<Transform*>& points);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const Path> MakePath(const char* name, const std::vector<Transform*>& points);
};

}  // namespace tarnbury
