// The car classes, which are also the yard's six areas, and the phases of a car on the yard.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnbury {

// Area number n = value + 1 is the suffix of every per-area skill and key.
enum class CarType : std::int32_t {
  Trucks = 0,
  Sedans = 1,
  Suv = 2,
  Coupes = 3,
  SportCar = 4,
  SportCarNormal = 5
};

inline constexpr int kCarTypeCount = 6;

enum class CarStationStatus : std::int32_t { Entrance = 0, Carport = 1, In = 2, Back = 3, Out = 4 };

// The enumeration name, used in keys and path names ("Sedans").
std::string_view CarTypeName(CarType type);
// The tag of the area's ground object ("Truck", "Sedan", "suv", "coupe", "sportcar", "sportcar1").
std::string_view CarTypeGroundTag(CarType type);
std::optional<CarType> CarTypeFromGroundTag(std::string_view tag);
inline constexpr int AreaNumber(CarType type) { return static_cast<int>(type) + 1; }
inline constexpr CarType CarTypeOfArea(int areaNumber) { return static_cast<CarType>(areaNumber - 1); }
// A per-area skill or key: the name followed by the area number ("StaffValueArea3").
std::string AreaKey(std::string_view name, int areaNumber);

// The object layers the yard's taps and cars use; the scene names them at start.
inline constexpr int kUntappableLayer = 1;
inline constexpr int kEntranceCarLayer = 8;
inline constexpr int kPanelCarLayer = 12;
inline constexpr int kSpecialCarLayer = 17;
// Names the layers above ("EntranceCar", "PanelCar", "SpecialCar"); naming them again is harmless.
void NameCarLayers();

}  // namespace tarnbury
