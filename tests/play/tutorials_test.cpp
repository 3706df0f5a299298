// The five main tutorials as a new player meets them, from an empty save: the player only taps what the
// tutorial lights up and the dialogs, and buys the truck yard's upgrades while nothing is shown. Quitting at
// any moment and tapping wildly must still lead to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "devtools/driver/driver.h"
#include "play/temp_folder.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kZone = "Canvas/UIAdapter/SafeArea/ZonePanel/Sheet/Card/";
constexpr double kSixMinutes = 360;

struct Player {
  std::mt19937 chance{1};
  double zoneOpenedAt = -1;
  // Taps at random places between the moves the tutorial asks for.
  bool wild = false;
};

bool StartsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

bool MainTutorialsPassed() {
  if (GuideStateManager::HaveBeenDestroyedOrHaveNotInstantiated()) return false;
  const GuideStateManager& flags = *GuideStateManager::instance();
  return flags.FirstThreeGuidesPassed() && flags.guideHavePassAdTabletFinishDialog().Value() &&
         flags.guideHavePassFinalGuideFinishDialog().Value();
}

class Tutorials : public TempFolderTest {
 protected:
  Tutorials() : TempFolderTest("tarnbury-tutorials") {}

  static void Tap(Driver& driver, const json& at) {
    driver.Execute(fmt::format("tap {} {}", at["x"].get<int>(), at["y"].get<int>()));
  }

  // One move of the player; returns the game seconds it took.
  static double Move(Driver& driver, Player& player, double now, Vec2i size) {
    const json screen = driver.Execute("screen");
    const bool hintShown = std::any_of(screen["texts"].begin(), screen["texts"].end(), [](const json& text) {
      return text["path"].get<std::string>().find("/Hints/") != std::string::npos;
    });
    for (const json& text : screen["texts"]) {
      const std::string shown = text["text"];
      if (text["path"].get<std::string>().find("/Hints/") == std::string::npos) continue;
      EXPECT_EQ(shown.find("[NoDefine]"), std::string::npos) << shown;
      EXPECT_FALSE(text["overflow"].get<bool>()) << shown;
    }
    // While a step is shown, taps anywhere but its targets must change nothing.
    if (player.wild && hintShown && player.chance() % 2 == 0) {
      for (int i = 0; i < 3; ++i)
        driver.Execute(fmt::format("tap {} {}", player.chance() % size.x, player.chance() % size.y));
    }
    for (const json& button : screen["buttons"]) {
      if (button["path"].get<std::string>().find("/Hints/") == std::string::npos) continue;
      Tap(driver, button);
      driver.Execute("run 0.2");
      return 0.2;
    }
    if (!screen["highlights"].empty()) {
      Tap(driver, screen["highlights"][0]);
      driver.Execute("run 0.5");
      return 0.5;
    }
    const json& panels = screen["panels"];
    if (hintShown) {
      driver.Execute("run 1");
      return 1;
    }
    if (!panels.empty() && panels.back() != "ZonePanel") {
      // Whatever else opened (a new car, its photo): its own first button closes or passes it.
      const std::string top = "/" + panels.back().get<std::string>() + "/";
      std::optional<json> pick;
      for (const json& button : screen["buttons"]) {
        const std::string path = button["path"];
        if (path.find(top) == std::string::npos || !button["enabled"].get<bool>()) continue;
        if (!pick || path.find("Close") != std::string::npos || path.find("Back") != std::string::npos)
          pick = button;
      }
      if (pick) Tap(driver, *pick);
      driver.Execute("run 1");
      return 1;
    }
    if (!panels.empty()) {
      if (player.zoneOpenedAt < 0) player.zoneOpenedAt = now;
      for (const json& button : screen["buttons"]) {
        const std::string path = button["path"];
        const bool upgrade = StartsWith(path, std::string(kZone) + "Body/Center1/UpgradeItemLabel");
        if (upgrade && button["enabled"].get<bool>() && now - player.zoneOpenedAt < 3) {
          Tap(driver, button);
          driver.Execute("run 0.3");
          return 0.3;
        }
      }
      for (const json& button : screen["buttons"]) {
        if (StartsWith(button["path"], std::string(kZone) + "Band/Close")) Tap(driver, button);
      }
      player.zoneOpenedAt = -1;
      driver.Execute("run 2");
      return 2;
    }
    for (const json& target : screen["targets"]) {
      if (target["path"] == "Lot/Areas/Area1/Ground" && target["visible"].get<bool>() &&
          player.chance() % 3 == 0) {
        Tap(driver, target);
        driver.Execute("run 0.5");
        return 0.5;
      }
    }
    driver.Execute("run 1");
    return 1;
  }

  struct Outcome {
    bool passed = false;
    double seconds = 0;
    int faults = 0;
    // Where a player who did not get through was left.
    std::string where;
  };

  // Plays from the splash until the main tutorials are passed or `limit` game seconds have gone, quitting
  // and starting again at each of `quits` (game seconds).
  Outcome Play(DriverOptions options, double limit, std::vector<double> quits = {}, bool wild = false) {
    Outcome outcome;
    Player player{.chance = std::mt19937(static_cast<unsigned>(options.seed)), .wild = wild};
    auto driver = std::make_unique<Driver>(options);
    driver->Execute("run 2");
    double now = 2;
    while (now < limit && !MainTutorialsPassed()) {
      if (!quits.empty() && now >= quits.front()) {
        quits.erase(quits.begin());
        outcome.faults += driver->Execute("stats")["faults"].get<int>();
        driver.reset();
        driver = std::make_unique<Driver>(options);
        driver->Execute("run 2");
        now += 2;
        continue;
      }
      now += Move(*driver, player, now, options.size);
    }
    outcome.passed = MainTutorialsPassed();
    if (!outcome.passed && !GuideStateManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
      const GuideStateManager& flags = *GuideStateManager::instance();
      outcome.where = fmt::format(
          "bought {} sold {} hired {} tablet {} final {}; screen {}",
          flags.guideHavePassCarBoughtDialog().Value(), flags.guideHavePassCarSaledDialog().Value(),
          flags.guideHavePassHiredAgentDialog().Value(), flags.guideHavePassAdTabletFinishDialog().Value(),
          flags.guideHavePassFinalGuideFinishDialog().Value(), driver->Execute("screen").dump());
    }
    outcome.seconds = now;
    outcome.faults += driver->Execute("stats")["faults"].get<int>();
    return outcome;
  }
};

TEST_F(Tutorials, ANewPlayerPassesTheFiveMainTutorialsWithinSixMinutesAtEverySize) {
  struct Case {
    std::uint64_t seed;
    Vec2i size;
  };
  for (const Case& c : {Case{1, {540, 960}}, Case{2, {540, 960}}, Case{7, {720, 1280}}, Case{8, {720, 1280}},
                        Case{23, {900, 1200}}, Case{24, {900, 1200}}}) {
    SCOPED_TRACE(fmt::format("seed {} at {}x{}", c.seed, c.size.x, c.size.y));
    std::filesystem::remove_all(folder);
    const Outcome outcome =
        Play({.dataDir = folder, .seed = c.seed, .size = c.size, .scene = "Splash"}, kSixMinutes);
    EXPECT_TRUE(outcome.passed) << "still in the tutorials after " << outcome.seconds
                                << " seconds: " << outcome.where;
    EXPECT_EQ(outcome.faults, 0);
  }
}

TEST_F(Tutorials, QuittingAtAnyStepAndStartingAgainStillLeadsToTheEnd) {
  // Quits fall in the buying, selling, hiring and tablet tutorials and between them.
  std::vector<double> quits;
  for (double at = 5; at < 120; at += 4.3) quits.push_back(at);
  const Outcome outcome = Play({.dataDir = folder, .seed = 3, .scene = "Splash"}, 3 * kSixMinutes, quits);
  EXPECT_TRUE(outcome.passed) << "still in the tutorials after " << outcome.seconds
                              << " seconds: " << outcome.where;
  EXPECT_EQ(outcome.faults, 0);
}

// A tap on the window's top row must meet the tutorial's cover like any other: one that reached the lot
// opened a far area's page under the selling tutorial, which then waited for the yard's hire button for ever.
TEST_F(Tutorials, TapsOnTheWindowsTopRowOpenNothingUnderAStep) {
  Driver driver({.dataDir = folder, .seed = 4, .scene = "Splash"});
  Player player;
  driver.Execute("run 2");
  double now = 2;
  auto asksForTheYard = [&] {
    const json screen = driver.Execute("screen");
    return std::any_of(screen["texts"].begin(), screen["texts"].end(), [](const json& text) {
      return text["path"].get<std::string>().find("/SaleCarGuideStepClickZoneHint/") != std::string::npos;
    });
  };
  while (now < kSixMinutes && !asksForTheYard()) now += Move(driver, player, now, {540, 960});
  ASSERT_TRUE(asksForTheYard());
  // Taps along the window's top row, where the far areas of the lot show: the tutorial covers them too.
  for (int x = 20; x < 540; x += 100) driver.Execute(fmt::format("tap {} 0", x));
  driver.Execute("run 1");
  EXPECT_TRUE(driver.Execute("screen")["panels"].empty());
  while (now < 2 * kSixMinutes && !MainTutorialsPassed()) now += Move(driver, player, now, {540, 960});
  EXPECT_TRUE(MainTutorialsPassed()) << driver.Execute("screen").dump();
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(Tutorials, WildTappingWhileTheStepsAreShownStillLeadsToTheEnd) {
  for (const std::uint64_t seed : {11, 12, 13, 14}) {
    SCOPED_TRACE(seed);
    std::filesystem::remove_all(folder);
    const Outcome outcome =
        Play({.dataDir = folder, .seed = seed, .scene = "Splash"}, 2 * kSixMinutes, {}, true);
    EXPECT_TRUE(outcome.passed) << "still in the tutorials after " << outcome.seconds
                                << " seconds: " << outcome.where;
    EXPECT_EQ(outcome.faults, 0);
  }
}

}  // namespace
}  // namespace tarnbury
