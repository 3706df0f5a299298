// What a car asks of the yard's parking spaces and of the indicators over the yard. The parking areas and the
// indicators install themselves here, so that a car depends only on these few questions.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/motion/path.h"
#include "sim/cars/car_type.h"

namespace tarnbury {

class Car;
class Object;
class ParkingSpace;

class CarYard {
 public:
  virtual ~CarYard() = default;
  // An active space of the area without a car.
  virtual bool HasParkingSpace(CarType type) const = 0;
  // Per area, in area order: free spaces minus cars on their way, not below 0.
  virtual std::vector<int> QueryParkingSpaceNum() const = 0;
  // Per area: free spaces, ignoring cars on their way.
  virtual std::vector<int> QueryParkingSpaceNumNoRoad() const = 0;
  // The area's first free space, given the car (its current car, type, stored model id and `hasCar`);
  // nullptr when there is none.
  virtual ParkingSpace* AssignSpace(Car& car) = 0;
  virtual std::shared_ptr<const Path> InPath(ParkingSpace& space) = 0;
  virtual std::shared_ptr<const Path> OutPath(ParkingSpace& space) = 0;
  // The car has begun its final approach: the space's car is in place and its area counts it.
  virtual void CarInPlace(ParkingSpace& space) = 0;
  // Empties the space: stored model id 0, no car, not in place.
  virtual void Unlink(ParkingSpace& space) = 0;
  // The sold car leaves the space: its area counts it out.
  virtual void CarOut(ParkingSpace& space) = 0;

  // The yard of the running scene, or nullptr while none is built.
  static inline CarYard* current = nullptr;
};

// Feedback over the yard, shown by the yard's indicators unless a hook is replaced; an emptied hook shows
// nothing.
struct CarIndicators {
  // Emoticon `number` of `group` over the object for `seconds`.
  std::function<void(Object& over, int group, int number, float seconds)> emoticon;
  std::function<void(Object& over, double amount, bool special)> money;
  std::function<void(Object& car, bool show)> buyParticle;
  // A countdown circle over the object for `seconds`; the returned call removes it when still shown.
  std::function<std::function<void()>(Object& over, Vec3 offset, float seconds)> countdown;
  // The object over which the refusal is shown when no buyer is hired.
  std::function<Object*()> noHireMarker;
  // The income multiplier of the double-income boost; 1 when empty.
  std::function<float()> incomeMultiplier;
  // The duration of the sale emoticon.
  float saleEmoticonSeconds = 2;

  static CarIndicators& Get();
};

}  // namespace tarnbury
