// The game under long rough play, in short: random input with restarts and absences, every panel closed by
// its own buttons, and kills from outside while it buys and saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/driver/driver.h"
#include "devtools/endurance/kill_play.h"
#include "devtools/endurance/random_play.h"
#include "engine/scene/engine.h"
#include "engine/widgets/selectable.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

namespace fs = std::filesystem;

class Endurance : public TempFolderTest {
 protected:
  Endurance() : TempFolderTest("tarnbury-endurance") {}
  void TearDown() override {
    TempFolderTest::TearDown();
    fs::remove(folder.string() + ".log");
  }
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST_F(Endurance, RandomInputFromANewGameLeavesNoFaultOpenPanelOrStuckTutorial) {
  const RandomPlayReport report =
      PlayRandomly({.dataDir = folder, .seed = 5, .inputs = 3000, .restartEvery = 400});
  EXPECT_TRUE(report.problems.empty()) << Lines(report.problems);
  EXPECT_EQ(report.faults, 0);
  EXPECT_TRUE(report.tutorialsPassed);
  // The run met what it is meant to meet.
  EXPECT_GT(report.restarts, 0);
  EXPECT_GT(report.absences, 0);
}

TEST_F(Endurance, EveryPanelClosesWithItsOwnButtons) {
  Driver driver({.dataDir = folder, .scene = "Game", .skipTutorials = true});
  driver.Execute("run 3");
  ASSERT_EQ(BackToMainPage(driver), std::nullopt);
  for (const char* panel : {"AcquisitionPanel",
                            "AdvertisingPanel",
                            "BuffADConfirmPanel",
                            "CardsPanel",
                            "CollectionPanel",
                            "DailyQuestPanel",
                            "DiamondNotEnoughPanel",
                            "ExpandPanel",
                            "GameCheckInPanel",
                            "InvestPanel",
                            "ManagmentPanel",
                            "OfflineIncomePanel",
                            "QuestPanel",
                            "RankingPanel",
                            "RateGamePanel",
                            "RebuildPanel",
                            "ReportsPanel",
                            "RewardGainMultiplierPanel",
                            "SettingPanel",
                            "ShopPanel",
                            "UnlockCarPanel",
                            "ZonePanel"}) {
    SCOPED_TRACE(panel);
    if (driver.Execute(fmt::format("open {}", panel))["ok"] != true) continue;
    driver.Execute("run 1");
    EXPECT_EQ(BackToMainPage(driver), std::nullopt);
  }
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

// Plays the tutorials by their lit spots and dialogs until a hint of that name shows; the hint's button.
Button* PlayUntilHint(Driver& driver, std::string_view name) {
  for (int second = 0; second < 300; ++second) {
    const nlohmann::json screen = driver.Execute("screen");
    for (const nlohmann::json& button : screen["buttons"]) {
      const std::string path = button["path"];
      if (path.find("/Hints/") == std::string::npos) continue;
      if (path.ends_with(name)) return driver.session().engine().FindByPath(path)->Get<Button>();
      driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
    }
    if (!screen["highlights"].empty())
      driver.Execute(fmt::format("tap {} {}", screen["highlights"][0]["x"].get<int>(),
                                 screen["highlights"][0]["y"].get<int>()));
    driver.Execute("run 1");
  }
  return nullptr;
}

TEST_F(Endurance, OnlyTapsThatChangeNothingCountAgainstTheWayBack) {
  // Selling and hiring follow each other without a break, in more taps than the limit, each of them moving
  // the tutorial on.
  {
    Driver driver({.dataDir = folder, .seed = 2, .scene = "Splash"});
    driver.Execute("run 2");
    ASSERT_NE(PlayUntilHint(driver, "SaleCarGuideStepSaleCarStartDialogHint"), nullptr);
    EXPECT_EQ(BackToMainPage(driver, 8), std::nullopt);
  }
  // A dialog that ignores taps is still found.
  fs::remove_all(folder);
  Driver driver({.dataDir = folder, .seed = 2, .scene = "Splash"});
  driver.Execute("run 2");
  Button* dialog = PlayUntilHint(driver, "DialogHint");
  ASSERT_NE(dialog, nullptr);
  dialog->onClick.Clear();
  const auto left = BackToMainPage(driver, 8);
  ASSERT_TRUE(left.has_value());
  EXPECT_NE(left->find("/Hints/"), std::string::npos) << *left;
}

TEST_F(Endurance, ATracePlaysAgainWithTheSameCountsAfterEveryInput) {
  std::vector<std::string> trace;
  PlayRandomly(
      {.dataDir = folder, .seed = 9, .inputs = 300, .burst = 60, .restartEvery = 100000, .trace = true},
      [&](const std::string& line) { trace.push_back(line); });
  ASSERT_EQ(trace.front(), "start 9");
  fs::remove_all(folder);
  // The same commands on a new save: each recorded count must come again, the checks' taps included.
  Driver replay({.dataDir = folder, .seed = 9, .scene = "Splash"});
  int counts = 0;
  for (const std::string& line : trace) {
    if (line.starts_with("{")) {
      ASSERT_EQ(replay.Execute("stats"), nlohmann::json::parse(line)) << "count " << counts;
      ++counts;
    } else if (!line.starts_with("start ") && !line.starts_with("input ")) {
      replay.Execute(line);
    }
  }
  EXPECT_EQ(counts, 300);
}

TEST_F(Endurance, TheRatePromptWaitsForTheCardsTutorialAndBothCanBePassed) {
  Driver driver({.dataDir = folder, .scene = "Splash", .skipTutorials = true});
  driver.Execute("run 5");
  // The second area starts the cards tutorial; the third asks for a rating a few seconds later.
  driver.Execute("set UnlockMoneyRequiredArea2 1");
  driver.Execute("run 10");
  driver.Execute("set UnlockMoneyRequiredArea3 1");
  for (int second = 0; second < 20; ++second) {
    driver.Execute("run 1");
    const nlohmann::json screen = driver.Execute("screen");
    const bool tutorial = std::ranges::any_of(screen["texts"], [](const nlohmann::json& text) {
      return text["path"].get<std::string>().find("/Hints/") != std::string::npos;
    });
    if (tutorial) {
      EXPECT_EQ(std::ranges::count(screen["panels"], "RateGamePanel"), 0) << second;
    }
  }
  EXPECT_EQ(BackToMainPage(driver), std::nullopt);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(Endurance, TheOfflineEarningsWaitForTheCardsTutorialAndBothCanBePassed) {
  // The second area is open: the next start begins with the cards tutorial.
  {
    Driver first({.dataDir = folder, .scene = "Splash", .skipTutorials = true});
    first.Execute("run 5");
    first.Execute("set UnlockMoneyRequiredArea2 1");
    first.Execute("run 2");
  }
  Driver driver({.dataDir = folder, .scene = "Splash", .skipTutorials = true});
  auto tutorialShown = [&](const nlohmann::json& screen) {
    return std::ranges::any_of(screen["texts"], [](const nlohmann::json& text) {
      return text["path"].get<std::string>().find("/Hints/") != std::string::npos;
    });
  };
  for (int second = 0; second < 20 && !tutorialShown(driver.Execute("screen")); ++second)
    driver.Execute("run 1");
  ASSERT_TRUE(tutorialShown(driver.Execute("screen")));
  // An hour away in the middle of it is paid on return, once nothing covers the earnings' panel.
  driver.Execute("away 3600");
  for (int second = 0; second < 10; ++second) {
    driver.Execute("run 1");
    const nlohmann::json screen = driver.Execute("screen");
    if (tutorialShown(screen)) {
      EXPECT_EQ(std::ranges::count(screen["panels"], "OfflineProfit2Panel"), 0) << second;
    }
  }
  EXPECT_EQ(BackToMainPage(driver), std::nullopt);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(Endurance, ASaveKilledFromOutsideKeepsEveryReportedPurchase) {
  const fs::path drive = fs::read_symlink("/proc/self/exe").parent_path() / "tarnbury-drive";
  const KillPlayReport report = PlayAndKill({.drive = drive, .dataDir = folder, .seed = 3, .kills = 10});
  EXPECT_TRUE(report.problems.empty()) << Lines(report.problems);
  EXPECT_EQ(report.kills, 10);
  EXPECT_GT(report.purchases, 10);
}

TEST(EnduranceTrend, ASteadyRiseIsToldFromNoiseFillingUpAndASingleStep) {
  struct Case {
    const char* what;
    std::vector<double> values;
    bool rises;
  };
  std::vector<double> leak, noise, fill, step;
  for (int i = 0; i < 100; ++i) {
    leak.push_back(1000 + 10 * i);
    noise.push_back(1000 + (i % 7) * 30);
    // Fills up in the first tenth, then holds.
    fill.push_back(i < 10 ? 100 * i : 1000);
    // One step up, as the first restart gives, then level.
    step.push_back(i < 40 ? 1000 : 1600);
  }
  for (const Case& c : {Case{"leak", leak, true}, Case{"noise", noise, false}, Case{"filling", fill, false},
                        Case{"one step", step, false}, Case{"too short", {1, 2, 3}, false}}) {
    EXPECT_EQ(RisesSteadily(c.values, 0.05), c.rises) << c.what;
  }
}

}  // namespace
}  // namespace tarnbury
