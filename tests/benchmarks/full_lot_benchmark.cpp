// The cost of a full lot stepping without drawing: six open areas of ten spaces, ten salesmen each, the
// hired buyer and the fastest arrivals of cars and customers, played through the whole game as the driver
// plays it. One iteration is one game second; "gameSecondsPerSecond" is the multiple of real time.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "devtools/driver/driver.h"
#include "full_lot_save.h"
#include "sim/cars/car.h"
#include "sim/people/salesman.h"
#include "sim/yard/parking_space.h"
#include "sim/yard/parking_space_managers.h"

namespace tarnbury {
namespace {

constexpr long kFramesPerSecond = 30;
// Long enough for the arrivals to fill the lot and the pools to reach their size.
constexpr double kWarmUpSeconds = 600;

DriverOptions Options(const std::filesystem::path& folder) {
  return {.dataDir = folder, .seed = 3, .scene = "Splash", .skipTutorials = true};
}

void SteppingAFullLot(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarnbury-full-lot-benchmark-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  MakeFullLotSave(Options(folder));
  {
    Driver driver(Options(folder));
    driver.RunFrames(static_cast<long>(kWarmUpSeconds) * kFramesPerSecond);
    int spaces = 0, salesmen = 0;
    if (ParkingSpaceManagers* areas = ParkingSpaceManagers::instance()) {
      for (ParkingSpaceManager* area : areas->areas()) {
        spaces += area->parkingSpaceCount();
        salesmen += area->salesManCount();
      }
    }
    if (spaces != kAreaCount * 10 || salesmen != kAreaCount * 10)
      state.SkipWithError(
          fmt::format("the lot is not full: {} spaces, {} salesmen", spaces, salesmen).c_str());

    const long faultsBefore = driver.Execute("stats")["faults"];
    for (auto _ : state) driver.RunFrames(kFramesPerSecond);

    const nlohmann::json stats = driver.Execute("stats");
    state.counters["gameSecondsPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = stats["objects"].get<double>();
    state.counters["faults"] = stats["faults"].get<double>() - static_cast<double>(faultsBefore);
    state.counters["carsParked"] = ParkingSpaceManager::TotalNotAvailableCount;
    driver.Quit();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(SteppingAFullLot)->Unit(benchmark::kMillisecond)->MinTime(20)->UseRealTime();

}  // namespace
}  // namespace tarnbury
