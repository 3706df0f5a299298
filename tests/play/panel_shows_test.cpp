// The panels' animations as a player meets them, by taps through the driver: the leaderboard's league change
// and its close under a paused game, the haggle button's shake before the last step, a card's level-up and
// the big box's turn of its stacks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "play/tapping_test.h"

namespace tarnbury {
namespace {

using nlohmann::json;

class PanelShowsTest : public TappingTest {
 protected:
  PanelShowsTest() : TappingTest("tarnbury-panel-shows") {}

  std::unique_ptr<Driver> Start() {
    auto driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 3, .scene = "Splash", .skipTutorials = true});
    driver->Execute("run 5");
    return driver;
  }
  static bool IsOpen(Driver& driver, std::string_view panel) {
    const json screen = driver.Execute("screen");
    for (const json& name : screen["panels"])
      if (name == panel) return true;
    return false;
  }
  // The visible texts whose path holds `part`.
  static std::vector<std::string> Texts(Driver& driver, std::string_view part) {
    std::vector<std::string> found;
    const json screen = driver.Execute("screen");
    for (const json& item : screen["texts"])
      if (item["path"].get<std::string>().find(part) != std::string::npos)
        found.push_back(item["text"].get<std::string>());
    return found;
  }
  static void OpenLeaderboard(Driver& driver) {
    driver.Execute("set UnlockMoneyRequiredArea3 1");
    driver.Execute("run 2");
    ASSERT_TRUE(Tap(driver, "Right/RankButton"));
    driver.Execute("run 2");
    ASSERT_TRUE(IsOpen(driver, "RankingPanel"));
  }
};

TEST_F(PanelShowsTest, TheLeaderboardClosesWhileTheGameStandsStill) {
  auto owner = Start();
  Driver& driver = *owner;
  OpenLeaderboard(driver);
  driver.session().engine().SetTimeScale(0);
  ASSERT_TRUE(Tap(driver, "RankingPanel/Window/Close"));
  driver.Execute("run 1.5");
  EXPECT_FALSE(IsOpen(driver, "RankingPanel"));
  driver.session().engine().SetTimeScale(1);
}

TEST_F(PanelShowsTest, ALeagueEndedSlidesItsTitleAndListOutAndTheNextOneIn) {
  auto owner = Start();
  Driver& driver = *owner;
  // Enough to pass every rival of the first league.
  driver.Execute("set DCoins 4500");
  OpenLeaderboard(driver);
  driver.Execute("run 4");
  ASSERT_TRUE(Tap(driver, "Claims/GetButton"));
  driver.Execute("run 0.2");
  // Mid-slide: the old league's title goes out beside the new one's.
  const std::vector<std::string> old = Texts(driver, "LeagueTitleOut/");
  ASSERT_EQ(old.size(), 1u);
  const std::vector<std::string> now = Texts(driver, "LeagueTitle/");
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(old[0], now[0]);
  EXPECT_FALSE(Texts(driver, "ViewOut/").empty()) << "the old list slides out too";
  driver.Execute("run 1");
  EXPECT_TRUE(Texts(driver, "LeagueTitleOut/").empty());
  EXPECT_TRUE(Texts(driver, "ViewOut/").empty());
  EXPECT_EQ(Texts(driver, "LeagueTitle/"), now);
}

TEST_F(PanelShowsTest, ALevelledCardKeepsItsOldFaceUntilItsShowIsOver) {
  auto owner = Start();
  Driver& driver = *owner;
  // Card 7, owned with the one copy its first level takes.
  driver.Execute("set cardLevel6 0");
  driver.Execute("set currentCardNum6 1");
  driver.Execute("open CardsPanel");
  driver.Execute("run 1");
  ASSERT_TRUE(Tap(driver, "Tabs/CollectionTab"));
  driver.Execute("run 1");
  const std::vector<std::string> before = Texts(driver, "Card7/Front/Face/Level/");
  ASSERT_EQ(before.size(), 1u);
  ASSERT_TRUE(Tap(driver, "CollectionArea/Card7/Front"));
  driver.Execute("run 1.2");
  // Levelled at once, shown once the card has turned and settled.
  EXPECT_EQ(Number(driver, "cardLevel6"), 1);
  EXPECT_EQ(Texts(driver, "Card7/Front/Face/Level/"), before);
  driver.Execute("run 0.7");
  const std::vector<std::string> after = Texts(driver, "Card7/Front/Face/Level/");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after, before);
}

TEST_F(PanelShowsTest, TheBigBoxFlipsAStackAndFillsItsBarOnlyAfterTheFlip) {
  auto owner = Start();
  Driver& driver = *owner;
  driver.Execute("open CardFlipMultiPanel");
  driver.Execute("run 1");
  driver.Execute("tap 270 480");
  driver.Execute("run 2");
  // The top card of the first stack, and the copies its bar reads.
  const auto bar = [&] {
    for (const std::string& text : Texts(driver, "Row0/Stack/Card2/"))
      if (text.find('/') != std::string::npos) return text;
    return std::string();
  };
  ASSERT_TRUE(Tap(driver, "Cards/Row0"));
  driver.Execute("run 0.2");
  const std::string counted = bar();
  ASSERT_FALSE(counted.empty());
  // Long past a single card's turn, the stack is still flipping: its bar has not moved.
  driver.Execute("run 1.0");
  EXPECT_EQ(bar(), counted);
  driver.Execute("run 1.2");
  EXPECT_NE(bar(), counted);
  // The stack holds one face a copy of the pile, all of the same card.
  const json screen = driver.Execute("screen");
  std::set<std::string> faces;
  for (const json& item : screen["texts"]) {
    const std::string path = item["path"].get<std::string>();
    const auto at = path.find("Row0/Stack/Card");
    if (at != std::string::npos && path.find("/Band/Name") != std::string::npos)
      faces.insert(item["text"].get<std::string>() + "@" + path.substr(at + 15, 1));
  }
  EXPECT_EQ(faces.size(), 3u);
}

}  // namespace
}  // namespace tarnbury
