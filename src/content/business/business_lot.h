// The side businesses as the lot places them: the five buildings with their sites, gauges and drones, the
// service road's manager over the three car services and the shop manager over the two shops.
#pragma once

#include <array>
#include <string>

#include "engine/base/math.h"

namespace tarnbury {

class Builder;
class Object;

struct BusinessSpot {
  // The building's centre on the ground, and its turn about y (its front faces +z before turning).
  Vec3 site;
  float turn = 0;
  // Where a shop's visitor stands (ids 4 and 5).
  Vec3 door;
};

struct BusinessLayout {
  // By id - 1: car wash, repair, gas, coffee, burger.
  std::array<BusinessSpot, 5> spots;
  std::string roadEntrance, roadExit;
  // The car services' own paths, by id - 1.
  std::array<std::string, 3> entrances, exits;
};

// Builds "Business" under `parent`.
Object& BuildBusinesses(Builder& b, Object& parent, const BusinessLayout& layout);

}  // namespace tarnbury
