// A full lot drawn from every area, at the zoom it opens with and the widest the player can reach, stays
// within what software rendering draws at speed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "devtools/driver/driver.h"
#include "engine/render/camera.h"
#include "play/progress_save.h"
#include "play/temp_folder.h"
#include "sim/scene/camera_mover_and_zoomer.h"
#include "sim/yard/parking_space.h"

namespace tarnbury {
namespace {

constexpr int kMaxTriangles = 35'000;
constexpr int kMaxDrawCalls = 150;
constexpr int kSpacesPerArea = 10;
// The areas' car types as the stored keys of their spaces spell them.
constexpr std::array<std::string_view, kAreaCount> kStoredTypeNames{"Trucks", "Sedans",   "Suv",
                                                                    "Coupes", "SportCar", "SportCarNormal"};
constexpr int kCrowdSeconds = 40;
constexpr int kFullEnough = 50;

class LotBudgetTest : public TempFolderTest {
 protected:
  LotBudgetTest() : TempFolderTest("tarnbury-lot-budget") {}

  DriverOptions Options(bool render) const {
    return {.dataDir = folder, .seed = 11, .scene = "Splash", .skipTutorials = true, .render = render};
  }

  // Draws the view in front of the camera and checks what it cost.
  void ExpectWithinBudget(Driver& driver, const std::string& where) {
    const nlohmann::json shot = driver.Execute(fmt::format("shot {}", (folder / "view.png").string()));
    ASSERT_EQ(shot["ok"], true) << where;
    const int triangles = shot["triangles"], drawCalls = shot["drawCalls"];
    EXPECT_LE(triangles, kMaxTriangles) << where;
    EXPECT_LE(drawCalls, kMaxDrawCalls) << where;
    mostTriangles = std::max(mostTriangles, triangles);
    mostDrawCalls = std::max(mostDrawCalls, drawCalls);
  }

  int mostTriangles = 0, mostDrawCalls = 0;
};

// The worst the lot can show: a car on every one of its 60 spaces and the crowd of the fastest arrivals.
TEST_F(LotBudgetTest, AFullLotStaysWithinTheDrawingBudgetAtTheOpeningAndTheWidestZoom) {
  MakeProgressSave(Options(/*render=*/false), /*fastest=*/true);
  {
    // Every space holds a stored car, which the next start parks there.
    Driver driver(Options(/*render=*/false));
    // The spaces, and their stored keys, are made in the first seconds.
    driver.Execute("run 5");
    for (int area = 1; area <= kAreaCount; ++area) {
      const std::string_view type = kStoredTypeNames[static_cast<std::size_t>(area - 1)];
      for (int space = 0; space < kSpacesPerArea; ++space)
        SetProperty(driver, fmt::format("parkingSpaceCarId{}{}", type, space), area * 1000 + 1);
    }
    driver.Quit();
  }
  Driver driver(Options(/*render=*/true));
  // Long enough for the customers to crowd the lot, too short for them to buy many of the cars.
  driver.Execute(fmt::format("run {}", kCrowdSeconds));
  ASSERT_GE(ParkingSpaceManager::TotalNotAvailableCount, kFullEnough) << "the lot is not full";
  CameraMoverAndZoomer* zoomer = CameraMoverAndZoomer::instance();
  ASSERT_NE(zoomer, nullptr);

  for (const bool widest : {false, true}) {
    const std::string zoom = widest ? "the widest zoom" : "the opening zoom";
    if (widest) {
      driver.Execute("wheel -40");
      driver.Execute("run 2");
      ASSERT_FLOAT_EQ(zoomer->currentStrategy().camera()->projection.size, zoomer->cameraSizeMax);
    } else {
      ExpectWithinBudget(driver, "the opening view");
    }
    for (int area = 1; area <= kAreaCount; ++area) {
      ASSERT_EQ(driver.Execute(fmt::format("look Lot/Areas/Area{}", area))["ok"], true);
      driver.Execute("run 0.5");
      ExpectWithinBudget(driver, fmt::format("area {} at {}", area, zoom));
    }
  }
  RecordProperty("mostTriangles", mostTriangles);
  RecordProperty("mostDrawCalls", mostDrawCalls);
}

}  // namespace
}  // namespace tarnbury
