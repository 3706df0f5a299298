/*
 * Converts a car class to its name or ground tag and a tag back to its class, through two tables
 * indexed by the enum value, and also builds per-area keys and names the car layers.
 */
#include "sim/cars/car_type.h"

#include <array>
#include <utility>

#include "engine/physics/layers.h"

namespace tarnbury {
namespace {
// Entry i belongs to the class of value i, here and in the tag table, so a new class needs an
// entry at the same position in both.
constexpr std::array<std::string_view, kCarTypeCount> kNames{"Trucks", "Sedans",   "Suv",
                                                             "Coupes", "SportCar", "SportCarNormal"};
constexpr std::array<std::string_view, kCarTypeCount> kGroundTags{"Truck", "Sedan",    "suv",
                                                                  "coupe", "sportcar", "sportcar1"};
}  // namespace

std::string_view CarTypeName(CarType type) {
  // A negative value turns into a huge index here, so the single comparison below rejects both
  // ends.
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::string_view CarTypeGroundTag(CarType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kGroundTags.size() ? kGroundTags[index] : std::string_view{};
}

// The match is exact, case included: "suv" gives value 2, "Suv" gives nothing.
std::optional<CarType> CarTypeFromGroundTag(std::string_view tag) {
  for (std::size_t i = 0; i < kGroundTags.size(); ++i) {
    if (kGroundTags[i] == tag) return static_cast<CarType>(i);
  }
  return std::nullopt;
}

void NameCarLayers() {
  for (const auto& [layer, name] :
       {std::pair{kEntranceCarLayer, "EntranceCar"}, std::pair{kPanelCarLayer, "PanelCar"},
        std::pair{kSpecialCarLayer, "SpecialCar"}}) {
    if (LayerToName(layer) != name) SetLayerName(layer, name);
  }
}

std::string AreaKey(std::string_view name, int areaNumber) {
  return std::string(name) + std::to_string(areaNumber);
}

}  // namespace tarnbury
