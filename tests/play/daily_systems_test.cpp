// The gallery's daily systems as a player meets them: the check-in list and the daily quests pay what they
// show, once, and renew on the next day, whether it comes while the game is away or at the next start.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devtools/driver/driver.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr double kStart = 1799053200;  // Monday 09:00
constexpr double kHour = 3600;
constexpr std::string_view kCheckInOpen = "Content/CheckIn/Card/Body/Open";
constexpr std::string_view kQuestsOpen = "Content/Quests/Card/Body/Open";
constexpr std::string_view kSell = "Content/Quests/Card/Body/Sell";
constexpr std::string_view kCheckInReadout = "Content/CheckIn/Card/Body/Readout/Text";

class DailySystems : public TempFolderTest {
 protected:
  DailySystems() : TempFolderTest("tarnbury-daily") {}
  void SetUp() override {
    const char* zone = getenv("TZ");
    hadZone_ = zone != nullptr;
    if (hadZone_) savedZone_ = zone;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    driver.reset();
    TempFolderTest::TearDown();
    if (hadZone_) {
      setenv("TZ", savedZone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // Quits the running game, if any, and starts the gallery again on the same save at `now`.
  void Start(double now) {
    driver.reset();
    driver =
        std::make_unique<Driver>(DriverOptions{.dataDir = folder, .seed = 3, .now = now, .scene = "Gallery"});
    Run("run 2");
  }
  json Run(std::string_view line) {
    json answer = driver->Execute(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
    return answer;
  }
  double Number(std::string_view name) { return Run(fmt::format("get {}", name))["value"].get<double>(); }
  bool Flag(std::string_view name) { return Run(fmt::format("get {}", name))["value"].get<bool>(); }
  // The buttons whose path ends with `suffix`, top to bottom.
  std::vector<json> Buttons(std::string_view suffix) {
    std::vector<json> found;
    const json screen = Run("screen");
    for (const json& b : screen["buttons"])
      if (b["path"].get<std::string>().ends_with(suffix)) found.push_back(b);
    std::sort(found.begin(), found.end(), [](const json& a, const json& b) { return a["y"] < b["y"]; });
    return found;
  }
  std::optional<json> Button(std::string_view suffix) {
    auto found = Buttons(suffix);
    if (found.empty()) return std::nullopt;
    return found.front();
  }
  void TapAt(const json& button) {
    Run(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
  }
  void Tap(std::string_view suffix) {
    const auto button = Button(suffix);
    ASSERT_TRUE(button) << suffix;
    TapAt(*button);
  }
  std::string Text(std::string_view suffix) {
    const json screen = Run("screen");
    for (const json& t : screen["texts"])
      if (t["path"].get<std::string>().ends_with(suffix)) return t["text"];
    return "";
  }
  bool PanelOpen(std::string_view name) {
    const json screen = Run("screen");
    for (const json& p : screen["panels"])
      if (p == name) return true;
    return false;
  }
  // Lets the reward panel pop its rows in, close itself and fly the rewards home.
  void Settle() { Run("run 5"); }

  std::unique_ptr<Driver> driver;

 private:
  bool hadZone_ = false;
  std::string savedZone_;
};

TEST_F(DailySystems, TheCheckInPaysEachDayOnceAndRenewsAcrossMidnightsAndRestarts) {
  Start(kStart);
  const double coins = Number("DCoins");
  const double diamonds = Number("Diamonds");
  EXPECT_EQ(Text(kCheckInReadout), "Day 1 of 7   A reward is waiting");
  Tap(kCheckInOpen);
  Run("run 2");
  ASSERT_TRUE(PanelOpen("CheckInPanel"));
  // Only the first day can be claimed on the first day.
  ASSERT_EQ(Buttons("/Claim").size(), 1u);
  Tap("Days/1/Claim");
  Settle();
  EXPECT_DOUBLE_EQ(Number("DCoins"), coins + 200);
  EXPECT_EQ(Button("Days/1/Claim").value()["text"], "Claimed");
  Tap("Days/1/Claim");
  Settle();
  EXPECT_FALSE(PanelOpen("RewardPanel"));
  EXPECT_DOUBLE_EQ(Number("DCoins"), coins + 200);

  // Away past midnight, with the list still open: the second day comes up in it.
  Run(fmt::format("away {}", 16 * kHour));
  Run("run 2");
  ASSERT_TRUE(Button("Days/2/Claim"));
  Tap("Days/2/Claim");
  Settle();
  EXPECT_DOUBLE_EQ(Number("DCoins"), coins + 600);

  // The same day at the next start: both days are claimed and nothing more is offered.
  Start(kStart + 17 * kHour);
  EXPECT_EQ(Text(kCheckInReadout), "Day 2 of 7   Nothing to claim today");
  EXPECT_DOUBLE_EQ(Number("DCoins"), coins + 600);

  // The next morning at a start: day three.
  Start(kStart + 48 * kHour);
  EXPECT_EQ(Text(kCheckInReadout), "Day 3 of 7   A reward is waiting");
  Tap(kCheckInOpen);
  Run("run 2");
  Tap("Days/3/Claim");
  Settle();
  EXPECT_DOUBLE_EQ(Number("DCoins"), coins + 1200);
  EXPECT_DOUBLE_EQ(Number("Diamonds"), diamonds + 10);

  // Three days missed start the series over, and the first day, claimed already, is not paid again.
  Start(kStart + 120 * kHour);
  EXPECT_EQ(Text(kCheckInReadout), "Day 1 of 7   Nothing to claim today");
}

TEST_F(DailySystems, DailyQuestsPayOnceAndStartOverOnTheNextDay) {
  Start(kStart);
  const double coins = Number("DCoins");
  for (int i = 0; i < 3; ++i) Tap(kSell);
  Tap(kQuestsOpen);
  Run("run 2");
  ASSERT_TRUE(PanelOpen("DailyQuestPanel"));
  // Three sales finish the first quest only.
  std::vector<json> claims = Buttons("/Claim");
  ASSERT_EQ(claims.size(), 1u);
  TapAt(claims[0]);
  TapAt(claims[0]);
  Settle();
  EXPECT_DOUBLE_EQ(Number("DCoins"), coins + 500);
  TapAt(claims[0]);
  Settle();
  EXPECT_DOUBLE_EQ(Number("DCoins"), coins + 500);

  // Later the same day, at a new start: the quest stays claimed and the sales stay counted.
  Start(kStart + 2 * kHour);
  EXPECT_EQ(Number("DailyQuest1"), 3);
  EXPECT_FALSE(Flag("DailyQuestClaimable"));

  // Past midnight while away: the day's sales start from nothing and the quest can be done again.
  Run(fmt::format("away {}", 16 * kHour));
  Run("run 2");
  EXPECT_EQ(Number("DailyQuest1"), 0);
  for (int i = 0; i < 3; ++i) Tap(kSell);
  EXPECT_TRUE(Flag("DailyQuestClaimable"));
  Tap(kQuestsOpen);
  Run("run 2");
  claims = Buttons("/Claim");
  ASSERT_EQ(claims.size(), 1u);
  TapAt(claims[0]);
  Settle();
  EXPECT_DOUBLE_EQ(Number("DCoins"), coins + 1000);
}

}  // namespace
}  // namespace tarnbury
