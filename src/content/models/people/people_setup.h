// Puts the yard's people into the game scene from the lot's places: the customer spawner with its pools of
// every look, the patrol zones and leave point, the salesmen's streets and showrooms, and their generator.
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace tarnbury {

class Builder;
class Scene;

namespace people {

// Customers in the yard at which regular arrivals pause.
inline constexpr int kMaxCustomers = 40;
// Customers made ahead in each look's pool; the pools grow past it.
inline constexpr int kPoolSizePerLook = 6;

// The places the people need, one entry per area in car-type order, read off the lot's plan.
struct PeoplePlaces {
  Vec3 spawnPoint{};
  Vec3 leavePoint{};
  // Each area's patrol points; the last is its gate.
  std::vector<std::vector<Vec3>> patrolPoints;
  // Each area's salesmen's street, start and end.
  std::vector<Vec3> streetStarts, streetEnds;
  // Each area's showroom, where its salesmen rest, by its corners.
  std::vector<Vec3> showroomMins, showroomMaxes;
};

void AddPeople(Scene& scene, Builder& builder, const PeoplePlaces& places);

}  // namespace people
}  // namespace tarnbury
