// The example tutorial played through its two scenes by taps, and not offered again once finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "devtools/driver/driver.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Plays the example tutorial by taps and checks that the progress label, the hint's words and the
// highlight agree at each step. TapLit does one button step: it compares the three, taps the
// control and waits for the next step. The first test closes its driver at the end of an inner
// scope and opens another on the same folder, so the finished state seen there comes from what was
// saved.
constexpr std::string_view kProgress = "Canvas/DevGui/Controls/Label1/Text";

class GuideExampleTest : public TempFolderTest {
 protected:
  GuideExampleTest() : TempFolderTest("tarnbury-guide-example") {}

  static std::optional<json> Find(const json& list, std::string_view value) {
    for (const json& item : list)
      if (item["path"] == value) return item;
    return std::nullopt;
  }
  static std::string Progress(Driver& driver) {
    const auto text = Find(driver.Execute("screen")["texts"], kProgress);
    return text ? (*text)["text"].get<std::string>() : "";
  }
  // The words of the hint on show, if any.
  static std::string Hint(const json& screen) {
    // Matched by the end of the path, so the hint is found wherever in the scene it hangs.
    for (const json& text : screen["texts"])
      if (text["path"].get<std::string>().ends_with("Hint/Caption/Words/Text")) return text["text"];
    return "";
  }
  // Taps the control at `path`, which must be the one lit up and named by the hint, and lets the step move
  // on.
  static void TapLit(Driver& driver, std::string_view path) {
    // The button and the highlight are read from one snapshot, so their positions belong to the
    // same moment.
    const json screen = driver.Execute("screen");
    EXPECT_EQ(Hint(screen), Progress(driver));
    const auto target = Find(screen["buttons"], path);
    // Stops here when the button is absent, because the lines below dereference the result.
    ASSERT_TRUE(target) << "nothing to tap at " << path << " in " << screen.dump();
    ASSERT_EQ(screen["highlights"].size(), 1u);
    EXPECT_EQ(screen["highlights"][0]["x"], (*target)["x"]);
    driver.Execute(fmt::format("tap {} {}", (*target)["x"].get<int>(), (*target)["y"].get<int>()));
    // The next call compares hint and label again, so the step must have finished changing by
    // then.
    driver.Execute("run 1.5");
  }
};

TEST_F(GuideExampleTest, FiveStepsAcrossTwoScenesRunToTheEndOnce) {
  {
    Driver driver({.dataDir = folder, .scene = "TestGuide"});
    driver.Execute("run 2");
    EXPECT_EQ(Progress(driver), "Step 1 of 5: open the test panel");
    TapLit(driver, "Canvas/DevGui/Controls/Open the test panel");
    EXPECT_EQ(Progress(driver), "Step 2 of 5: press Yes on the panel");
    TapLit(driver, "Canvas/UIAdapter/SafeArea/TestGuidePanel/Window/Body/Yes");
    EXPECT_EQ(driver.Execute("screen")["panels"].size(), 0u);
    EXPECT_EQ(Progress(driver), "Step 3 of 5: go to the second scene");
    // The same driver carries on across the scene change, and the count continues at step 4
    // instead of starting over.
    TapLit(driver, "Canvas/DevGui/Controls/Go to the second scene");
    EXPECT_EQ(Progress(driver), "Step 4 of 5: come back to the first scene");
    TapLit(driver, "Canvas/DevGui/Controls/Back to the first scene");
    EXPECT_EQ(Progress(driver), "Step 5 of 5: tap the blue square to tint it white");
    // TapLit looks only among buttons, and the square is listed under targets, so this last step
    // is checked by hand.
    EXPECT_EQ(Hint(driver.Execute("screen")), Progress(driver));

    // A tap beside the square tints nothing; a tap on it ends the tutorial.
    driver.Execute("tap 40 900");
    driver.Execute("run 1");
    EXPECT_EQ(Progress(driver), "Step 5 of 5: tap the blue square to tint it white");
    const json screen = driver.Execute("screen");
    const json square = screen["targets"][0];
    ASSERT_EQ(square["path"], "TintSquare");
    // The highlight must still be on the square after the tap that missed it.
    ASSERT_EQ(screen["highlights"].size(), 1u);
    EXPECT_EQ(screen["highlights"][0]["x"], square["x"]);
    EXPECT_EQ(screen["highlights"][0]["y"], square["y"]);
    driver.Execute(fmt::format("tap {} {}", square["x"].get<int>(), square["y"].get<int>()));
    driver.Execute("run 1.5");
    EXPECT_EQ(Progress(driver), "The example guide is finished");
    EXPECT_TRUE(driver.Execute("screen")["highlights"].empty());
    EXPECT_EQ(Hint(driver.Execute("screen")), "");
    EXPECT_EQ(driver.Execute("stats")["faults"], 0);
    driver.Quit();
  }
  // The same player starting the scene again is not shown the tutorial.
  Driver again({.dataDir = folder, .scene = "TestGuide"});
  // The first run showed step 1 after 2 seconds, so 3 are enough for a tutorial that started again
  // to be seen.
  again.Execute("run 3");
  EXPECT_EQ(Progress(again), "The example guide is finished");
  EXPECT_TRUE(again.Execute("screen")["highlights"].empty());
}

TEST_F(GuideExampleTest, CoinsEarnedBeforeThePanelKeepTheCoinStepWaiting) {
  Driver driver({.dataDir = folder, .scene = "TestGuide"});
  driver.Execute("run 2");
  TapLit(driver, "Canvas/DevGui/Controls/Open the test panel");
  // The coins arrive after step 1 and before Yes is pressed. An assertion, since a refused command
  // would leave nothing to test.
  ASSERT_EQ(driver.Execute("set ICoins 5")["ok"], true);
  TapLit(driver, "Canvas/UIAdapter/SafeArea/TestGuidePanel/Window/Body/Yes");
  driver.Execute("run 2");
  // Yes was tapped and 3.5 seconds have passed, yet the guide has not moved on.
  EXPECT_EQ(Progress(driver), "Step 2 of 5: press Yes on the panel");
}

}  // namespace
}  // namespace tarnbury
