// The yard as the cars see it: free spaces, the space a bought car takes, its paths, and the counts its
// arrival and departure move. The area registry installs it while it lives.
#pragma once

#include "sim/cars/car_links.h"

namespace tarnbury {

class ParkingSpaceManagers;

class YardCarLinks final : public CarYard {
 public:
  explicit YardCarLinks(ParkingSpaceManagers& registry) : registry_(&registry) {}

  bool HasParkingSpace(CarType type) const override;
  std::vector<int> QueryParkingSpaceNum() const override;
  std::vector<int> QueryParkingSpaceNumNoRoad() const override;
  ParkingSpace* AssignSpace(Car& car) override;
  std::shared_ptr<const Path> InPath(ParkingSpace& space) override;
  std::shared_ptr<const Path> OutPath(ParkingSpace& space) override;
  void CarInPlace(ParkingSpace& space) override;
  void Unlink(ParkingSpace& space) override;
  void CarOut(ParkingSpace& space) override;

 private:
  ParkingSpaceManagers* registry_;
};

}  // namespace tarnbury
