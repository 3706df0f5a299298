// The glyphs and card pictures that the lot makes ready in the background a moment after it first shows: a
// game closed while that work is under way neither hangs nor faults, and the next game in the same process
// opens its panels from what was made.
#include <gtest/gtest.h>

#include <string>

#include "devtools/driver/driver.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

class PrepareAheadTest : public TempFolderTest {
 protected:
  PrepareAheadTest() : TempFolderTest("tarnbury-prepare-ahead") {}

  DriverOptions Options() const {
    return {.dataDir = folder, .seed = 5, .scene = "Splash", .skipTutorials = true, .render = true};
  }
};

TEST_F(PrepareAheadTest, AGameClosedWhilePreparingLeavesTheNextOneWhole) {
  {
    Driver driver(Options());
    // The lot shows within the first seconds; the preparing starts a second later and is still under way.
    driver.Execute("run 4");
    driver.Draw();
    EXPECT_EQ(driver.Execute("stats")["faults"], 0);
    driver.Quit();
  }
  Driver driver(Options());
  driver.Execute("run 8");
  driver.Draw();
  for (const char* panel : {"CardsPanel", "ManagmentPanel", "ShopPanel"}) {
    EXPECT_EQ(driver.Execute(std::string("open ") + panel)["ok"], true) << panel;
    driver.Draw();
    const auto screen = driver.Execute("screen");
    bool shown = false;
    for (const auto& name : screen["panels"]) shown = shown || name == panel;
    EXPECT_TRUE(shown) << panel;
    for (const auto& text : screen["texts"]) {
      EXPECT_EQ(text["text"].get<std::string>().find("[NoDefine]"), std::string::npos) << text["path"];
    }
    driver.Execute(std::string("run 1"));
  }
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
