// What a player waits for on the fullest lot, drawn as the window draws it: every space holding a car and
// the fastest crowd. One iteration is one frame played and drawn; the counters give the frame rate, the
// 99th-percentile frame, the slowest panel to open and the memory held. Run with software rendering to see
// the figures of a machine without a graphics card; the processor time per frame, summed over the renderer's
// threads, is the figure that stays put on a busy machine.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/driver/driver.h"
#include "engine/render/gl.h"
#include "full_lot_save.h"
#include "ui/panels/panel.h"

namespace tarnbury {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSpacesPerArea = 10;
// The areas' car types as the stored keys of their spaces spell them.
constexpr std::array<std::string_view, kAreaCount> kStoredTypeNames{"Trucks", "Sedans",   "Suv",
                                                                    "Coupes", "SportCar", "SportCarNormal"};
// The panels a player opens from the lot's buttons.
constexpr std::array<std::string_view, 11> kPanels{
    "SettingPanel", "ShopPanel",    "QuestPanel",  "CardsPanel",      "CollectionPanel", "ManagmentPanel",
    "ReportsPanel", "RebuildPanel", "ExpandPanel", "DailyQuestPanel", "AdvertisingPanel"};

DriverOptions Options(const std::filesystem::path& folder, bool render) {
  return {.dataDir = folder, .seed = 3, .scene = "Splash", .skipTutorials = true, .render = render};
}

// The fullest save, with a stored car on every space for the start to park.
void MakeFullSpacesSave(const std::filesystem::path& folder) {
  MakeFullLotSave(Options(folder, false));
  Driver driver(Options(folder, false));
  driver.Execute("run 5");
  for (int area = 1; area <= kAreaCount; ++area) {
    for (int space = 0; space < kSpacesPerArea; ++space)
      SetValue(
          driver,
          fmt::format("parkingSpaceCarId{}{}", kStoredTypeNames[static_cast<std::size_t>(area - 1)], space),
          area * 1000 + 1);
  }
  driver.Quit();
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One frame played and drawn, finished on the device so that its whole cost falls in it.
double TimedFrame(Driver& driver) {
  const Clock::time_point start = Clock::now();
  driver.RunFrames(1);
  driver.Draw();
  glFinish();
  return Milliseconds(Clock::now() - start);
}

// The processor time of every thread of the process, the software renderer's among them: unlike the wall
// clock it hardly moves with what else the machine runs.
double ProcessorMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double ResidentMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

void ViewingAFullLot(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarnbury-full-lot-view-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  MakeFullSpacesSave(folder);
  {
    Driver driver(Options(folder, true));
    // The crowd gathers before anything is timed.
    for (int i = 0; i < 30 * 20; ++i) TimedFrame(driver);

    std::vector<double> frames;
    const double processorBefore = ProcessorMilliseconds();
    for (auto _ : state) frames.push_back(TimedFrame(driver));
    state.counters["processorMsPerFrame"] =
        (ProcessorMilliseconds() - processorBefore) / static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    double total = 0;
    for (double ms : frames) total += ms;
    state.counters["framesPerSecond"] = 1000 * static_cast<double>(frames.size()) / total;
    state.counters["frameP99Ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["frameMaxMs"] = frames.back();

    double slowest = 0;
    for (std::string_view panel : kPanels) {
      const Clock::time_point start = Clock::now();
      const bool opened = driver.Execute(fmt::format("open {}", panel))["ok"] == true;
      driver.Draw();
      glFinish();
      const double ms = Milliseconds(Clock::now() - start);
      if (!opened) continue;
      state.counters[fmt::format("open{}Ms", panel)] = ms;
      slowest = std::max(slowest, ms);
      Panel::Close(panel);
      for (int i = 0; i < 30; ++i) TimedFrame(driver);
    }
    state.counters["slowestPanelMs"] = slowest;
    state.counters["residentMB"] = ResidentMegabytes("VmRSS:");
    state.counters["peakResidentMB"] = ResidentMegabytes("VmHWM:");
    state.counters["carsParked"] = ParkingSpaceManager::TotalNotAvailableCount;
    driver.Quit();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(ViewingAFullLot)->Unit(benchmark::kMillisecond)->Iterations(900)->UseRealTime();

}  // namespace
}  // namespace tarnbury
