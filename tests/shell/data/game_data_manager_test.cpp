// The game state counters: the first start, the daily resets, the VIP buckets, the invest timer and the
// refusal of damaged tables before anything is saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/assets.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

// In seconds, the unit in which the tests advance the clock.
constexpr double kDay = 24 * 3600;

class GameDataManagerTest : public testing::ShellDataTest {
 protected:
  // Takes one coin through the gain path. The amount is unimportant: the tests need a coin change,
  // since that is what makes the manager look for a new day.
  void SpendCoins() { wallet->GainCoins(-1); }
};

TEST_F(GameDataManagerTest, AFirstStartFillsTheDailyCountersAndCountsDayOne) {
  StartGame();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->freeDiamonAdsNum->Value(), 5);
  EXPECT_EQ(manager->adsBoxNum->Value(), 5);
  EXPECT_EQ(manager->goldCarOneDayMaxNum->Value(), 5);
  // Exact equality works because the test clock moves only when it is advanced.
  EXPECT_EQ(manager->adsBoxNumTime->Value(), DateTime::Now());
  EXPECT_EQ(manager->freeDiamonAdsTime->Value(), DateTime::Now());
  EXPECT_EQ(wallet->playDayNum->Value(), 1);
  EXPECT_EQ(wallet->playTimes->Value(), 1);
  EXPECT_FALSE(manager->rewardGainIapClick->Value());
  EXPECT_FALSE(manager->isGetSubReward->Value());
  EXPECT_FALSE(manager->isUnLockHire);
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(IntObservableProperty::IsRegistered("adsBoxTimes"));
  EXPECT_TRUE(BoolObservableProperty::IsRegistered("canLogResetComplete6"));
  EXPECT_EQ(manager->GetAllAsset(), 500) << "no parked cars, no upgrades: the coins";
  // The manager follows this number by name, so setting it flips the flag without a direct call.
  DoubleObservableProperty::SetValue("Hire", 1);
  EXPECT_TRUE(manager->isUnLockHire);
}

TEST_F(GameDataManagerTest, TheFirstCoinChangeOfANewDayRefillsOnceAndThePlayDayWaitsForAResume) {
  StartGame();
  // These values differ from what a refill would leave (5, 0 and 5), so a refill on the wrong day,
  // or a missing one, shows up.
  manager->freeDiamonAdsNum->SetValue(1);
  manager->adNums->SetValue(3);
  manager->goldCarOneDayMaxNum->SetValue(0);
  manager->isGetSubReward->SetValue(true);
  SpendCoins();
  EXPECT_EQ(manager->freeDiamonAdsNum->Value(), 1) << "the same day";

  clock.Advance(kDay);
  SpendCoins();
  EXPECT_EQ(manager->freeDiamonAdsNum->Value(), 5);
  EXPECT_EQ(manager->adNums->Value(), 0);
  EXPECT_EQ(manager->goldCarOneDayMaxNum->Value(), 5);
  // Stamped: the rest of the day keeps what the player spends.
  manager->freeDiamonAdsNum->SetValue(4);
  SpendCoins();
  EXPECT_EQ(manager->freeDiamonAdsNum->Value(), 4);
  // The coin change refilled the counters but left the play day and the claimed gift alone; those
  // two wait for the resume below.
  EXPECT_EQ(wallet->playDayNum->Value(), 1);
  EXPECT_TRUE(manager->isGetSubReward->Value());

  // Pausing and then unpausing is what a resume looks like to the manager.
  engine.SendPause(true);
  engine.SendPause(false);
  EXPECT_EQ(wallet->playDayNum->Value(), 2);
  EXPECT_FALSE(manager->isGetSubReward->Value()) << "the daily gift opens again";
  // Still 4, because the coin change already stamped this day and the resume must not refill a
  // second time.
  EXPECT_EQ(manager->freeDiamonAdsNum->Value(), 4);
  engine.SendPause(true);
  engine.SendPause(false);
  EXPECT_EQ(wallet->playDayNum->Value(), 2) << "a second resume on the same day changes nothing";
}

TEST_F(GameDataManagerTest, VipCarsAreBucketedByIdRangeAndResetCount) {
  // Shipped before StartGame, since the tables are read during the start. The ids cover a normal
  // case, the bare 2000, the top of area 6 and a reset count that is too high.
  ShipTable("SubscribeCarConfig.json",
            R"({"Id": [1500, 2000, 6999, 3100, 2500], "ResetNum": [1, 0, 3, 4, 1]})");
  StartGame();
  // A bar precedes each id, the first included, so a bucket with one car reads "|1500" and an
  // empty bucket is an empty string.
  EXPECT_EQ(manager->AreaResetCarIds(1, 1), "|1500");
  EXPECT_EQ(manager->AreaResetCarIds(2, 0), "") << "2000 lies in no area";
  EXPECT_EQ(manager->AreaResetCarIds(2, 1), "|2500");
  EXPECT_EQ(manager->AreaResetCarIds(6, 3), "|6999");
  EXPECT_EQ(manager->AreaResetCarIds(3, 0), "") << "a reset count of 4 is ignored";
}

struct Damage {
  const char* file;
  const char* text;
  // What the one line names.
  const char* column;
};

// Each case replaces one table and leaves the others as shipped, so the error can only come from
// the named file.
class DamagedTableTest : public GameDataManagerTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTableTest, StopsTheStartNamingItsFileAndColumnBeforeAnythingIsSaved) {
  ShipTable(GetParam().file, GetParam().text);
  try {
    StartGame();
    // Reached only when StartGame returns normally; without it a start that accepts the damaged
    // table would pass the checks on the message unnoticed.
    ADD_FAILURE() << "the game started";
  } catch (const FatalError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(std::string("tables/") + GetParam().file));
    EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().column));
  }
  // Stands after the catch because the store has to be examined once the start has failed: a
  // refused start must not leave half-made state waiting to be saved.
  EXPECT_FALSE(store->hasPendingWrites());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DamagedTableTest,
    ::testing::Values(
        Damage{"Area3Config.json", R"({"Level": [0]})", "\"StaffValueEffect\" is missing"},
        Damage{"CardConfig.json", "not json", "not a JSON object"},
        Damage{"ManagementConfig.json", R"({"Level": [0], "HirePrice": ["free"]})", "\"HirePrice\""},
        Damage{"WharfConfig.json", R"({"Level": [], "WharfValue": [1]})", "\"Level\" has no rows"},
        Damage{"SpecialCarPrefabTable.json", R"({"Id": [1]})", "\"Year\" is missing"},
        Damage{"CarRareRates.csv", "Level,Trucks\n", "\"Level\" has no level rows"}),
    [](const ::testing::TestParamInfo<Damage>& info) {
      std::string name = info.param.file;
      // GoogleTest allows no dots in a test name, so the extension is cut: "Area3Config.json"
      // becomes "Area3Config". The names must be unique, so two cases for one file would clash.
      return name.substr(0, name.find('.'));
    });

TEST_F(GameDataManagerTest, AnInvestmentMaturesAfterSixteenHours) {
  StartGame();
  engine.Step(1);
  EXPECT_FALSE(manager->canReceiveInvestReward);
  // Nothing runs, however old the start: no investment.
  clock.Advance(kDay);
  engine.Step(1);
  EXPECT_FALSE(manager->canReceiveInvestReward);
  // An investment needs both its start time and the running flag; the part above shows that
  // elapsed time alone matures nothing.
  manager->investCountTimeNum->SetValue(DateTime::Now());
  manager->isRuningInvest = true;
  // Sixteen hours are 16 * 3600 = 57600 seconds. This stops one second short, and the next advance
  // lands exactly on the limit, which already counts. The flag is read after a Step, as the frame
  // brings it up to date.
  clock.Advance(57599);
  engine.Step(1);
  EXPECT_FALSE(manager->canReceiveInvestReward);
  clock.Advance(1);
  engine.Step(1);
  EXPECT_TRUE(manager->canReceiveInvestReward);
}

}  // namespace
}  // namespace tarnbury
