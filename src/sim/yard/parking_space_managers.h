// The registry of the yard's six areas: each car type's area and its bit in the visit mask, switching an
// area on when it is unlocked, the free-space questions of the car arrival, and the area a new customer
// walks to.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "sim/yard/parking_space.h"

namespace tarnbury {

class ParkingSpaceManagers : public Singleton<ParkingSpaceManagers> {
 public:
  // Seconds from an unlock to the area appearing: the first area, then the others.
  static constexpr double kFirstAreaUnlockDelay = 1.5;
  static constexpr double kAreaUnlockDelay = 2.5;

  // Set on the object, index-aligned, in registration order (the game registers in car-type order).
  std::vector<Ref<ParkingSpaceManager>> tempParkingSpaces;
  std::vector<CarType> parkingType;
  // The unlock skills of the six areas in car-type order.
  std::array<std::string, kAreaCount> unlockSkills{"UnlockMoneyRequiredArea1", "UnlockMoneyRequiredArea2",
                                                   "UnlockMoneyRequiredArea3", "UnlockMoneyRequiredArea4",
                                                   "UnlockMoneyRequiredArea5", "UnlockMoneyRequiredArea6"};

  ParkingSpaceManagers() = default;
  ParkingSpaceManagers(const ParkingSpaceManagers& other);

  // The area of a type; nullptr (with an error) for a type nobody registered.
  ParkingSpaceManager* GetParkingSpaceManager(CarType type) const;
  // The areas in registration order.
  std::vector<ParkingSpaceManager*> areas() const;

  // The three answers share one buffer: each call overwrites it, so a caller that keeps them copies.
  // Slot k: free places of the k-th area not yet promised to a car on its way.
  const std::array<int, kAreaCount>& QueryParkingSpaceNum();
  // Slot k: free places of the k-th area.
  const std::array<int, kAreaCount>& QueryParkingSpaceNumNoCountRound();
  // Slot k: 1 when the k-th area is unlocked and has an empty active space.
  const std::array<int, kAreaCount>& QueryParkingSpaceNumNoRoad();

  bool HasParkingSpace(CarType type) const;
  bool HasCarParkingSpace(CarType type) const;
  bool ParkingSpaceUnlocked(std::string_view skill) const;
  void PlayUnlockClip() const;
  // The area a new customer goes to, weighted by spaces and customers already on their way.
  ParkingSpaceManager* GetParkingSpaceManagerByWeight() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::map<CarType, Ref<ParkingSpaceManager>> byType_;
  std::vector<CarType> order_;
  std::array<int, kAreaCount> arkingSpaceNum{};
  std::vector<std::pair<std::weak_ptr<ObservableProperty<double>>, ListenerId>> listeners_;
};

}  // namespace tarnbury
