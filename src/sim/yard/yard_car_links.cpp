/*
 * Turns the stages of a car's stay into changes on its space and area. AssignSpace reserves a
 * space, CarInPlace marks the arrival and raises the area's count, Unlink frees the space and
 * CarOut lowers the count. Space and count are changed by separate calls, so each CarInPlace needs
 * one matching CarOut.
 */
#include "sim/yard/yard_car_links.h"

#include "sim/cars/car.h"
#include "sim/yard/parking_space_managers.h"

namespace tarnbury {

bool YardCarLinks::HasParkingSpace(CarType type) const { return registry_->HasParkingSpace(type); }

std::vector<int> YardCarLinks::QueryParkingSpaceNum() const {
  // The registry reuses one buffer for its number queries, so the slots are copied out before
  // another query overwrites them.
  const auto& slots = registry_->QueryParkingSpaceNum();
  return {slots.begin(), slots.end()};
}

std::vector<int> YardCarLinks::QueryParkingSpaceNumNoRoad() const {
  const auto& slots = registry_->QueryParkingSpaceNumNoRoad();
  return {slots.begin(), slots.end()};
}

ParkingSpace* YardCarLinks::AssignSpace(Car& car) {
  ParkingSpaceManager* area = registry_->GetParkingSpaceManager(car.carType);
  ParkingSpace* space = area ? area->ChooseCarSpace() : nullptr;
  // Nothing has been changed yet at this point, so a failed assignment leaves no trace.
  if (!space) return nullptr;
  space->currentCar = Ref<Car>(car);
  space->carType = car.carType;
  // What brings the car back at the next start.
  if (space->carId) space->carId->SetValue(car.carId);
  space->hasCar = true;
  return space;
}

std::shared_ptr<const Path> YardCarLinks::InPath(ParkingSpace& space) { return space.pm; }
std::shared_ptr<const Path> YardCarLinks::OutPath(ParkingSpace& space) { return space.outPathManger; }

void YardCarLinks::CarInPlace(ParkingSpace& space) {
  space.isEndPoint = true;
  if (ParkingSpaceManager* area = space.parkingSpaceManager.TryGet()) area->CarIn();
}

void YardCarLinks::Unlink(ParkingSpace& space) {
  // Storing 0 marks the space as empty, so the departed car is not brought back at the next start.
  if (space.carId) space.carId->SetValue(0);
  space.hasCar = false;
  space.isEndPoint = false;
  space.currentCar = nullptr;
}

void YardCarLinks::CarOut(ParkingSpace& space) {
  if (ParkingSpaceManager* area = space.parkingSpaceManager.TryGet()) area->CarOut();
}

}  // namespace tarnbury
