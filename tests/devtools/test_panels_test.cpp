// The test panels: coins through the reward panel, rewards and a global number credited by taps, the
// health bar hurt and healed within its bounds, offline earnings at their flat rate, the tuning texts read
// as the designers type them, and the customer interval shortened within its bounds.
#include "devtools/test_panels/test_panels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/driver/driver.h"
#include "engine/base/log.h"
#include "play/temp_folder.h"
#include "sim/people/person.h"
#include "sim/people/salesman.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Taps the buttons of two test scenes and compares the outcome on the screen, in the saved values
// and in the live controllers. Tap and TextAt find controls by the end of their path, so callers
// give a name with its leading slash, or a few parent names, to keep the match from hitting a
// longer name. The parsing and interval rules are also called directly, without a scene.
class TestPanelsTest : public TempFolderTest {
 protected:
  TestPanelsTest() : TempFolderTest("tarnbury-test-panels") {}

  static void Tap(Driver& driver, std::string_view name, int times = 1) {
    const json screen = driver.Execute("screen");
    for (const json& button : screen["buttons"]) {
      const std::string path = button["path"].get<std::string>();
      // The length is checked first: with a path shorter than the name the subtraction would wrap
      // round and compare would throw.
      if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0)
        continue;
      // The position is read once, and no time is run between the taps.
      for (int i = 0; i < times; ++i)
        driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
      return;
    }
    FAIL() << "no button " << name;
  }
  static std::string TextAt(Driver& driver, std::string_view suffix) {
    const json screen = driver.Execute("screen");
    for (const json& text : screen["texts"])
      if (text["path"].get<std::string>().ends_with(suffix)) return text["text"].get<std::string>();
    // Differs from an empty text, so a label that is missing cannot pass for one that is blank.
    return "(not shown)";
  }
};

TEST_F(TestPanelsTest, TapsHealAndHurtTheHealthBarByTheirAmountsWithinItsBounds) {
  Driver driver({.dataDir = folder, .scene = "TestPanels"});
  driver.Execute("run 2");
  EXPECT_EQ(TextAt(driver, "HealthBar/Value"), "100 / 100");
  struct Step {
    const char* button;
    int taps;
    const char* shows;
  };
  // Hurt takes 20 and Heal gives 15. From 80 one heal makes 95, and the next would make 110 but
  // stops at 100. Six hurts would take 120 and stop at 0, and from 0 healing no longer has any
  // effect.
  for (const Step& step :
       {Step{"/Hurt", 1, "80 / 100"}, Step{"/Heal", 1, "95 / 100"}, Step{"/Heal", 1, "100 / 100"},
        Step{"/Hurt", 6, "0 / 100"}, Step{"/Heal", 2, "0 / 100"}}) {
    Tap(driver, step.button, step.taps);
    // The bars and the number glide there.
    driver.Execute("run 3");
    EXPECT_EQ(TextAt(driver, "HealthBar/Value"), step.shows) << step.button << " x" << step.taps;
  }
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(TestPanelsTest, AnHourAwayOffersAndPaysOnceTheFlatRateOfOfflineEarnings) {
  Driver driver({.dataDir = folder, .scene = "TestPanels", .skipTutorials = true});
  driver.Execute("run 2");
  // 3600 seconds are 60 minutes, and at 100 coins a minute that is 6000, shown as 6.0K.
  driver.Execute("away 3600");
  driver.Execute("run 4");
  const json panels = driver.Execute("screen")["panels"];
  ASSERT_NE(std::find(panels.begin(), panels.end(), "OfflineProfit2Panel"), panels.end()) << panels;
  EXPECT_EQ(TextAt(driver, "Amount/Card/Value"), "6.0K");
  // Another reward can lie on top of the offer and has to be received first. The list is not empty
  // here, because the assertion above found a panel in it.
  if (panels.back() == "SubGetRewardPanel") {
    Tap(driver, "Receive/Button");
    driver.Execute("run 1");
  }
  // Read only after that other reward is out of the way, so its coins are not taken for offline
  // earnings.
  const double coins = driver.Execute("get DCoins")["value"].get<double>();
  // Two taps in a row, while the sum below allows for a single payment of 6000.
  Tap(driver, "Claim/Button", 2);
  driver.Execute("run 4");
  EXPECT_EQ(driver.Execute("get DCoins")["value"].get<double>(),
            coins + 60 * TestOfflineEarnings::kPerMinute);
  // Claiming also sets the time away back to zero, so the same hour cannot be paid again.
  EXPECT_EQ(TextAt(driver, "Label2/Text"), "Away 0 min: 0 coins at 100 a minute");
}

TEST_F(TestPanelsTest, TapsCreditCoinsAfterThePanelRewardsAndAGlobalNumber) {
  Driver driver({.dataDir = folder, .scene = "TestPanels"});
  driver.Execute("run 2");
  // The starting balances are read, not assumed, and the checks below look at the differences.
  const double coins = driver.Execute("get DCoins")["value"].get<double>();
  const int diamonds = driver.Execute("get Diamonds")["value"].get<int>();

  Tap(driver, "/AddCoinsPanel");
  driver.Execute("run 0.5");
  EXPECT_EQ(driver.Execute("screen")["panels"], json::array({"RewardPanel"}));
  // Nothing is credited while the panel has only just opened; the 10000 arrive during the 4
  // seconds after.
  EXPECT_EQ(driver.Execute("get DCoins")["value"].get<double>(), coins);
  driver.Execute("run 4");
  EXPECT_EQ(driver.Execute("get DCoins")["value"].get<double>(), coins + 10000);

  Tap(driver, "/AddDiamonds");
  Tap(driver, "/AddGlobal");
  driver.Execute("run 1");
  // The two buttons together add 3 diamonds; the rewards button then adds 5 more and 500 coins,
  // which gives the 8 and 10500 below.
  EXPECT_EQ(driver.Execute("get Diamonds")["value"].get<int>(), diamonds + 3);
  Tap(driver, "/AddRewards");
  driver.Execute("run 5");
  EXPECT_EQ(driver.Execute("get Diamonds")["value"].get<int>(), diamonds + 8);
  EXPECT_EQ(driver.Execute("get DCoins")["value"].get<double>(), coins + 10500);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(TestPanelsTest, TuningTextsFallBackEntryByEntry) {
  struct Case {
    const char* counts;
    std::vector<int> wantCounts;
    const char* times;
    std::vector<float> wantTimes;
  };
  // Each text yields three entries. A count that is missing or unreadable becomes 0 and a time
  // becomes 20, without disturbing its neighbours: "1,x,3,9" gives 1, 0, 3, with the fourth entry
  // dropped. Spaces round a number do no harm.
  for (const Case& c :
       {Case{"2", {2, 0, 0}, "7,word", {7, 20, 20}}, Case{"1,x,3,9", {1, 0, 3}, "", {20, 20, 20}},
        Case{" 4 ,2", {4, 2, 0}, "1.5,2.5,3.5", {1.5f, 2.5f, 3.5f}}}) {
    SCOPED_TRACE(c.counts);
    EXPECT_EQ(TestUi::ParseCounts(c.counts), c.wantCounts);
    EXPECT_EQ(TestUi::ParseTimes(c.times), c.wantTimes);
  }
  // Here the caller supplies the fallback, which is used only when the text is not a number.
  EXPECT_FLOAT_EQ(TestUi::ParseOr("fast", -2.1f), -2.1f);
  EXPECT_FLOAT_EQ(TestUi::ParseOr("-3", -2.1f), -3);
}

// The talk times typed into the overlay reach the salesmen's controller, which only says it no longer
// takes them: the salesmen go on talking as long as their skills say.
TEST_F(TestPanelsTest, TheSalesmanButtonHandsTheTalkTimesToTheControllerWhichRefusesThem) {
  Driver driver({.dataDir = folder, .scene = "GameTuning", .skipTutorials = true});
  driver.Execute("run 2");
  SalesmanController* controller = SalesmanController::instance();
  ASSERT_NE(controller, nullptr);
  const float before = controller->GetTalkCustomerDurationByAreaId(0);
  // Declared just before the tap, so errors from the scene's start do not enter the count.
  LogCapture log;
  Tap(driver, "/ChangeSalesmen");
  driver.Execute("run 0.5");
  // The Chinese message says that the method has been removed. One tap must log it exactly once.
  EXPECT_EQ(log.Count(LogLevel::Error, "方法已移除"), 1);
  EXPECT_EQ(controller->GetTalkCustomerDurationByAreaId(0), before);
}

TEST_F(TestPanelsTest, TheCustomerIntervalShortensBySecondsWithinItsBounds) {
  // Five is taken off, but not below 3: 20 gives 15, and 4 would give -1 and so gives 3. An
  // interval already under 3 stays as it is, so 1 remains 1 and the button never lengthens the
  // wait.
  EXPECT_EQ(ReduceSpawnTime::Reduced(20), 15);
  EXPECT_EQ(ReduceSpawnTime::Reduced(4), 3);
  EXPECT_EQ(ReduceSpawnTime::Reduced(1), 1);

  Driver driver({.dataDir = folder, .scene = "GameTuning", .skipTutorials = true});
  driver.Execute("run 3");
  // The spawner is dereferenced on the next line, so the test must end here if the scene has not
  // made one.
  ASSERT_NE(PersonSpawner::instance, nullptr);
  const float before = PersonSpawner::instance->spawnInterval;
  Tap(driver, "/ReduceSpawnTime");
  driver.Execute("run 0.5");
  // Worked out from the interval found in the scene, so a different starting value there does not
  // break the test.
  EXPECT_EQ(PersonSpawner::instance->spawnInterval, ReduceSpawnTime::Reduced(before));
}

}  // namespace
}  // namespace tarnbury
