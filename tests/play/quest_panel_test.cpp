// The quest chain as a player meets it: the active quest under the counters, the quest dialog opened by a
// tap, and rewards claimed by taps, each paid once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "devtools/driver/driver.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kStrip = "Canvas/UIAdapter/SafeArea/MainPage/QuestHud/Strip/QuestButton";
constexpr std::string_view kClaim = "Canvas/UIAdapter/SafeArea/QuestPanel/Window/Body/Claim/Button";
constexpr std::string_view kTitle = "Canvas/UIAdapter/SafeArea/QuestPanel/Window/Body/Title/Text";

class QuestPanelTest : public TempFolderTest {
 protected:
  QuestPanelTest() : TempFolderTest("tarnbury-quests") {}

  static double Number(Driver& driver, std::string_view name) {
    return driver.Execute(fmt::format("get {}", name))["value"].get<double>();
  }
  static std::optional<json> Find(Driver& driver, std::string_view list, std::string_view path) {
    const json screen = driver.Execute("screen");
    for (const json& item : screen[std::string(list)])
      if (item["path"].get<std::string>() == path) return item;
    return std::nullopt;
  }
  static void Tap(Driver& driver, std::string_view path) {
    const auto button = Find(driver, "buttons", path);
    ASSERT_TRUE(button) << path;
    ASSERT_EQ(
        driver.Execute(fmt::format("tap {} {}", (*button)["x"].get<int>(), (*button)["y"].get<int>()))["ok"],
        true);
  }
  static std::string Title(Driver& driver) {
    const auto text = Find(driver, "texts", kTitle);
    return text ? (*text)["text"].get<std::string>() : "";
  }
};

TEST_F(QuestPanelTest, QuestsProgressWithPlayAndAreClaimedByTapsOnce) {
  Driver driver({.dataDir = folder, .seed = 5, .scene = "Splash", .skipTutorials = true});
  driver.Execute("run 6");
  Tap(driver, kStrip);
  driver.Execute("run 1");
  const std::string first = Title(driver);
  ASSERT_FALSE(first.empty());

  // Not met yet: the claim button takes the tap and pays nothing.
  const double diamonds = Number(driver, "Diamonds");
  Tap(driver, kClaim);
  EXPECT_EQ(Number(driver, "Diamonds"), diamonds);
  EXPECT_EQ(Title(driver), first);

  // The first quest's sales are met; its diamonds are paid once and the next quest takes its place.
  driver.Execute("set TotalSaledWorth 150");
  Tap(driver, kClaim);
  Tap(driver, kClaim);
  driver.Execute("run 3");
  EXPECT_EQ(Number(driver, "Diamonds"), diamonds + 20);
  const std::string second = Title(driver);
  EXPECT_NE(second, first);

  // The next one, an upgrade of the first area, pays minutes of income in coins.
  const double rate = Number(driver, "ExpectedEarnCoinSpeed");
  driver.Execute("set StaffSpeedArea1 4");
  const double coins = Number(driver, "DCoins");
  Tap(driver, kClaim);
  const double paid = Number(driver, "DCoins") - coins;
  const double minutes = 3;
  const double unit = std::pow(10.0, std::floor(std::log10(rate * minutes)) - 1);
  EXPECT_EQ(paid, std::nearbyint(rate * minutes / unit) * unit);
  EXPECT_NE(Title(driver), second);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
