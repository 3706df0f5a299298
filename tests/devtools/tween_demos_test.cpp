// The tween demos run to their ends: the chain and the flow report completion after their two loops, the
// controls pause a tween, and the frame-rate display reads the driver's 30 frames a second in green.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/demo_scenes/tween_demos.h"
#include "devtools/driver/driver.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/text.h"
#include "play/temp_folder.h"
#include "util/tweening/tween_base.h"

namespace tarnbury {
namespace {

class TweenDemosTest : public TempFolderTest {
 protected:
  TweenDemosTest() : TempFolderTest("tarnbury-tween-demos") {}
  LogCapture log;
};

TEST_F(TweenDemosTest, ChainAndFlowReportTheirEndAfterTwoLoops) {
  struct Case {
    const char* scene;
    const char* report;
    // Seconds of one loop: four cubes of two 0.5-second passes, or the flow's last start plus its second.
    double loop;
  };
  for (const Case& c :
       {Case{"TweenChainDemo", "chain complete", 4}, Case{"TweenFlowDemo", "flow complete", 5.75}}) {
    SCOPED_TRACE(c.scene);
    Driver driver({.dataDir = folder, .scene = c.scene});
    driver.Execute(fmt::format("run {}", 2 * c.loop - 0.3));
    EXPECT_EQ(log.Count(LogLevel::Info, c.report), 0);
    driver.Execute("run 0.6");
    EXPECT_EQ(log.Count(LogLevel::Info, c.report), 1);
    EXPECT_EQ(driver.Execute("stats")["faults"], 0);
  }
}

TEST_F(TweenDemosTest, PauseHoldsTheTweenAndTheFrameRateShowsInGreen) {
  Driver driver({.dataDir = folder, .scene = "SimpleTweenDemo"});
  driver.Execute("run 1");
  auto* demo = driver.session().engine().FindByType<SimpleTween>();
  ASSERT_TRUE(demo && demo->tween);
  const nlohmann::json screen = driver.Execute("screen");
  for (const auto& button : screen["buttons"]) {
    if (button["text"].get<std::string>() == "Pause")
      driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
  }
  driver.Execute("run 0.2");
  EXPECT_EQ(demo->tween->state(), ZorTweenBase::State::Paused);
  const float held = demo->tween->totalElapsedTime();
  driver.Execute("run 1");
  EXPECT_EQ(demo->tween->totalElapsedTime(), held);

  const Text* rate = driver.session().engine().FindByType<FPSHUD>()->object().Get<Text>();
  EXPECT_EQ(rate->text(), "30.00 FPS");
  EXPECT_EQ(rate->color(), (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace tarnbury
