// The lot's books checked against what stands on it: every area's spaces, parked cars, held spaces,
// visitors and buyers, as counted by the area and as found in the scene.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "sim/cars/car.h"
#include "sim/people/person.h"
#include "sim/visitors/ufo.h"
#include "sim/yard/parking_space.h"
#include "sim/yard/parking_space_managers.h"

namespace tarnbury {

// Everything of one kind that stands active in the game's scene.
template <class T>
inline std::vector<T*> Everything(Driver& driver) {
  std::vector<T*> found;
  for (Object* root : driver.session().engine().activeScene().roots()) {
    root->ForEachInTree([&](Object& object) {
      if (T* component = object.Get<T>(); component && object.activeInHierarchy()) found.push_back(component);
    });
  }
  return found;
}

// The disagreements between each area's books and what stands in it; empty when they agree.
inline std::vector<std::string> BookErrors(Driver& driver) {
  std::vector<std::string> errors;
  ParkingSpaceManagers* registry = ParkingSpaceManagers::instance();
  if (!registry) return {"the lot has no area registry"};
  const std::vector<Car*> cars = Everything<Car>(driver);
  const std::vector<Person*> people = Everything<Person>(driver);
  const std::vector<Ufo*> saucers = Everything<Ufo>(driver);
  for (ParkingSpaceManager* area : registry->areas()) {
    const std::string name = fmt::format("area {}", area->id);
    int spaces = 0, standing = 0, assigned = 0;
    for (const Ref<ParkingSpace>& ref : area->parkingSpaces) {
      ParkingSpace* space = ref.TryGet();
      if (!space || !space->object().activeInHierarchy()) continue;
      ++spaces;
      if (space->isEndPoint) ++standing;
      if (!space->hasCar) continue;
      ++assigned;
      Car* car = space->currentCar.TryGet();
      if (!car || !car->object().activeInHierarchy() || car->parkingSpace != space)
        errors.push_back(fmt::format("{}: space {} holds no car that holds it", name, space->index));
    }
    if (spaces != area->parkingSpaceCount())
      errors.push_back(
          fmt::format("{}: {} spaces stand, {} are counted", name, spaces, area->parkingSpaceCount()));
    if (standing != area->carCount())
      errors.push_back(fmt::format("{}: {} cars stand, {} are counted", name, standing, area->carCount()));
    const auto onTheirWay = std::ranges::count_if(cars, [&](const Car* car) {
      return car->parkingSpace && car->parkingSpace->parkingSpaceManager.TryGet() == area;
    });
    if (onTheirWay != assigned)
      errors.push_back(
          fmt::format("{}: {} cars hold a space, {} spaces are held", name, onTheirWay, assigned));
    const auto visitors = std::ranges::count_if(
        people, [&](const Person* p) { return p->holdsVisitor() && p->psMgr() == area; });
    const auto buyers =
        std::ranges::count_if(people, [&](const Person* p) { return p->holdsBuyer() && p->psMgr() == area; });
    // The saucer counts as a visitor of the area whose car it is lifting.
    const auto lifting =
        std::ranges::count_if(saucers, [&](const Ufo* ufo) { return ufo->liftingArea() == area->id; });
    if (visitors + lifting != area->visiterCount())
      errors.push_back(
          fmt::format("{}: {} visitors walk, {} are counted", name, visitors, area->visiterCount()));
    if (buyers != area->BuyerCount())
      errors.push_back(fmt::format("{}: {} buyers wait, {} are counted", name, buyers, area->BuyerCount()));
  }
  return errors;
}

}  // namespace tarnbury
