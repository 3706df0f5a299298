// The skill registry on small tables: levels and maxima, value and cost lookups with their factors,
// affordability and red points, and the level-up.
#include <gtest/gtest.h>

#include "core/store/zor_prefs.h"
#include "engine/base/log.h"
#include "engine/base/reflection.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "shell/data/base_behaviour.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

// Area 3's table, five levels deep, with renovation caps of 2, 3, 4, 4 on the sale value.
AreaConfig SmallArea() {
  AreaConfig t;
  t.area = 3;
  t.Level = {0, 1, 2, 3, 4};
  t.StaffValueEffect = {0, 0.05, 0.1, 0.15, 0.2};
  t.StaffValuePrice = {10, 20, 40, 80, 160};
  t.StaffSpeedEffect = {10, 9, 8, 7, 6};
  t.StaffSpeedPrice = {15, 30, 60, 120, 240};
  t.StaffCountEffect = {0, 1, 2, 3, 4};
  t.StaffCountPrice = {100, 200, 300, 400, 500};
  t.ParkingSpaceEffect = {3, 4, 5};
  t.ParkingSpacePrice = {50, 100, 150};
  t.UnlockMoneyRequired = {1000, 0};
  t.StageLevel = {0, 2, 5, 0};
  t.Type = {"1|2|3", "2|3|4", "3|4|5", "3|4|5"};
  t.Show = {3, 4, 5, 5};
  t.ResetNum = {0, 1, 2, 3};
  t.PriceMaxLevl = {2, 3, 4, 4};
  t.SpeedMaxLevl = {3, 3, 4, 4};
  return t;
}

class GameDataTest : public testing::ShellDataTest {
 protected:
  void Register(const AreaConfig& table = SmallArea()) {
    wallet = DataManager::instance();
    gameData = GameData::instance();
    ASSERT_NE(gameData, nullptr);
    gameData->RegeditGameData(table);
  }
  void SetLevel(const std::string& skill, double level) { DoubleObservableProperty::SetValue(skill, level); }
};

TEST_F(GameDataTest, RegistersEachMarkedColumnWithItsLevelAndMaximum) {
  // Saved by an earlier version with longer tables.
  ZorPrefs::SetDouble("StaffCountArea3", 12, true);
  ZorPrefs::SetDouble("StaffSpeedArea3", 5, true);
  Register();

  EXPECT_EQ(gameData->GetGameDataCurrentLevel("StaffValueArea3"), 0);
  EXPECT_EQ(gameData->GetGameDataCurrentLevel("UnlockMoneyRequiredArea3"), 0);
  EXPECT_EQ(DoubleObservableProperty::GetValue("StaffCountArea3LevelMax"), 4);
  EXPECT_EQ(DoubleObservableProperty::GetValue("ParkingSpacePriceArea3LevelMax"), 2);
  // Past the end by more than one row, a level is halved once; one past is kept.
  EXPECT_EQ(gameData->GetGameDataCurrentLevel("StaffCountArea3"), 6);
  EXPECT_EQ(gameData->GetGameDataCurrentLevel("StaffSpeedArea3"), 5);
  EXPECT_EQ(ZorPrefs::GetDouble("StaffCountArea3", 0, true), 6);

  EXPECT_EQ(*gameData->CategoryOf("StaffValueArea3"), "Area3");
  EXPECT_EQ(*gameData->CategoryOf("UnlockMoneyRequiredArea3"), "unlock");
  EXPECT_EQ(*gameData->CategoryOf("StageLevelArea3"), "");
  EXPECT_TRUE(gameData->HasColumn("showArea3Cost"));
  EXPECT_FALSE(gameData->HasColumn("StageLevelArea3Cost"));
  EXPECT_EQ(gameData->GetGameDataCurrentLevel("NoSuchSkill"), -1);
  EXPECT_EQ(gameData->GetGameDataMaxLevel("NoSuchSkill"), -1);
}

// Without a table only the levels are made, each at its start, with no value or cost behind them.
TEST_F(GameDataTest, RegisteringATableClassAloneMakesOnlyItsLevels) {
  gameData = GameData::instance();
  gameData->RegeditGameData<ManagementConfig>();
  EXPECT_EQ(DoubleObservableProperty::GetValue("Hire"), 0);
  EXPECT_NE(DoubleObservableProperty::GetGlobal("CarCome"), nullptr);
  EXPECT_EQ(DoubleObservableProperty::GetGlobal("CarComeLevelMax"), nullptr);
  EXPECT_FALSE(gameData->HasColumn("CarCome"));
  EXPECT_EQ(gameData->CategoryOf("CarCome"), nullptr);
}

// A component of the bindings: one observed number, one reported image, one button that calls its method
// by name, and one that names no method.
class Tally : public BaseBehaviour {
 public:
  static std::vector<ObserAttribute> Obsers() { return {{"TallyTaps", 2}}; }
  Ref<Image> icon;
  Ref<Button> tap, wrong;
  void Tap() {
    DoubleObservableProperty::SetValue("TallyTaps", DoubleObservableProperty::GetValue("TallyTaps") + 1);
  }

 protected:
  std::vector<ObserAttribute> ObserMarks() const override { return Obsers(); }
};

const bool kTallyRegistered = [] {
  Reflect<Tally>("Tally").Method("Tap", &Tally::Tap);
  return true;
}();

TEST_F(GameDataTest, MarkedFieldsBindAComponentToItsNumbersImagesAndMethods) {
  ASSERT_TRUE(kTallyRegistered);
  RegeditObser<Tally>();
  EXPECT_EQ(DoubleObservableProperty::GetValue("TallyTaps"), 2);
  DoubleObservableProperty::SetValue("TallyTaps", 5);
  Object& holder = engine.CreateObject("Tally");
  auto& tally = holder.Add<Tally>();
  // Waking keeps a number that is already there, and brings the registry up.
  EXPECT_EQ(DoubleObservableProperty::GetValue("TallyTaps"), 5);
  EXPECT_NE(engine.FindByType<GameData>(), nullptr);

  Object& icon = engine.CreateObject("Icon");
  tally.icon = icon.Add<Image>();
  tally.tap = engine.CreateObject("Tap").Add<Button>();
  tally.wrong = engine.CreateObject("Wrong").Add<Button>();
  LogCapture log;
  RegeditImage(tally, {.images = {{{"TallyIcon"}, tally.icon}},
                       .buttons = {{{"Tap"}, tally.tap}, {{"Missing"}, tally.wrong}}});
  EXPECT_EQ(log.Count(LogLevel::Error, "TallyIcon: no sprite"), 1);
  tally.tap->Press();
  tally.tap->Press();
  EXPECT_EQ(DoubleObservableProperty::GetValue("TallyTaps"), 7);
  tally.wrong->Press();
  EXPECT_EQ(log.Count(LogLevel::Error, "Cannot find method 'Missing'"), 1);
}

TEST_F(GameDataTest, ReadsValuesByIndexOrCurrentLevel) {
  Register();
  SetLevel("TypeArea3", 2);
  SetLevel("StageLevelArea3", 2);
  EXPECT_EQ(gameData->GetGameDataValue("StageLevelArea3", 0), 0) << "index 0 is row 0 for numbers";
  EXPECT_EQ(gameData->GetGameDataValue("StageLevelArea3", -1), 5) << "a negative index is the current level";
  EXPECT_EQ(gameData->GetGameDataValue("StageLevelArea3", 99), 0) << "past the end is the last row";
  EXPECT_EQ(gameData->GetGameDataValueString("TypeArea3", 0), "3|4|5")
      << "index 0 is the current level for texts";
  EXPECT_EQ(gameData->GetGameDataValueString("TypeArea3", 1), "2|3|4");
  EXPECT_EQ(gameData->GetGameDataValue("NoSuchSkill", 0), -1);
  EXPECT_EQ(gameData->GetGameDataValueString("NoSuchSkill", 0), "");
  EXPECT_EQ(gameData->GetGameDataCostValueString("TypeArea3", 0), "");
  // Serials 2 and 3 are exchanged: serial 2 reads area 3's stages.
  EXPECT_EQ(gameData->StageLevelToShowLevel(2, 3), 2);
  EXPECT_EQ(gameData->StageLevelToShowLevel(2, 0), 0);
  EXPECT_EQ(gameData->StageLevelToShowLevel(2, 9), -1);
  EXPECT_EQ(gameData->StageLevelToShowLevel(3, 3), -1) << "area 2 has no table here";
}

TEST_F(GameDataTest, CapsTheSaleValueAndSpeedByRenovation) {
  Register();
  EXPECT_EQ(gameData->GetGameDataMaxLevel("StaffValueArea3"), 2);
  EXPECT_EQ(gameData->GetGameDataMaxLevel("StaffSpeedArea3"), 3);
  EXPECT_EQ(gameData->GetGameDataMaxLevel("StaffCountArea3"), 4);
  SetLevel("ResetNumArea3", 2);
  EXPECT_EQ(gameData->GetGameDataMaxLevel("StaffValueArea3"), 4);
  EXPECT_EQ(gameData->GetGameDataMaxLevel("StaffSpeedArea3"), 4);
}

TEST_F(GameDataTest, CostsCarryTheRenovationFactorAndTheCardDiscount) {
  Register();
  EXPECT_EQ(gameData->GetGameDataCostValue("StaffCountArea3", -1), 200);
  SetLevel("ResetNumArea3", 2);
  cards[8] = 10;
  // The discount is a single-precision factor applied to the double cost.
  const double tenOff = 0.9f;
  EXPECT_EQ(gameData->GetGameDataCostValue("StaffCountArea3", -1), 200 * 16 * tenOff);
  EXPECT_EQ(gameData->GetGameDataCostValue("StaffCountArea3", 0), 100 * 16 * tenOff);
  SetLevel("ResetNumArea3", 1);
  cards[10] = 25;
  EXPECT_DOUBLE_EQ(gameData->GetGameDataCostValue("ParkingSpacePriceArea3", 1), 100 * 4 * 0.75f);
  // The maximum clamps the index before the table's length does: at the cap of 3, row 3 is read.
  EXPECT_DOUBLE_EQ(gameData->GetGameDataCostValue("StaffValueArea3", 4), 80 * 4);
  EXPECT_EQ(gameData->GetGameDataCostValue("UnlockMoneyRequiredArea3", -1), 1000) << "no factor";
  EXPECT_EQ(gameData->GetGameDataCostValue("StageLevelArea3", -1), -1) << "no cost table";
}

TEST_F(GameDataTest, StartTellsEveryCategoryOnceWithoutTouchingTheCoins) {
  Register();
  ManagementConfig hire;
  hire.Level = {0};
  hire.HirePrice = {300};
  hire.CarComeEffect = hire.CostControlEffect = hire.RecycleTimeEffect = hire.CustomerComeEffect = {1, 2};
  hire.CarComePrice = hire.CostControlPrice = hire.RecycleTimePrice = hire.CustomerComePrice = {1e9, 1e9};
  gameData->RegeditGameData(hire);
  // Too large a balance for adding and taking 100 to change it, with a fraction that the two would lose.
  const double balance = 1e17 + 64;
  wallet->dCoins->SetValue(balance);
  int told = 0;
  wallet->dCoins->AddObserver([&](const double&) { ++told; });
  // At the table's last row. (The flags read the table's length, not the renovation cap.)
  SetLevel("StaffValueArea3", 4);
  redPoints.clear();

  engine.Step(1.0 / 30);
  EXPECT_EQ(Coins(), balance);
  EXPECT_EQ(told, 1) << "the coin observers are told once, of the unchanged balance";
  std::vector<std::string> categories;
  for (const auto& point : redPoints) categories.push_back(point.category);
  EXPECT_EQ(categories, (std::vector<std::string>{"Area3", "unlock", "", "Management"}));
  EXPECT_FALSE(*gameData->RedPointFlag("StaffValueArea3")) << "at its maximum";
  EXPECT_TRUE(*gameData->RedPointFlag("StaffSpeedArea3"));
  // A one-row table at level 0 has maximum 0, and counts as affordable when the coins cover row 0.
  EXPECT_TRUE(*gameData->RedPointFlag("Hire"));
  EXPECT_TRUE(redPoints[0].affordable);
}

TEST_F(GameDataTest, AffordabilityFollowsTheCoinsAndTheLevel) {
  Register();
  wallet->dCoins->SetValue(0);
  engine.Step(1.0 / 30);
  EXPECT_FALSE(*gameData->RedPointFlag("StaffCountArea3"));
  wallet->dCoins->SetValue(250);
  EXPECT_TRUE(*gameData->RedPointFlag("StaffCountArea3")) << "level 1 costs 200";
  redPoints.clear();
  SetLevel("StaffCountArea3", 2);
  EXPECT_FALSE(*gameData->RedPointFlag("StaffCountArea3")) << "level 2 costs 300";
  EXPECT_FALSE(redPoints.empty()) << "a level change dispatches the red points";
}

TEST_F(GameDataTest, LevelUpCountsTheCostIntoTheAssetsAndReportsIt) {
  StartGame();
  wallet->dCoins->SetValue(0);
  const double cost = gameData->GetGameDataCostValue("StaffValueArea1", -1);
  gameData->GameDataLevelUp("StaffValueArea1");
  EXPECT_EQ(gameData->GetGameDataCurrentLevel("StaffValueArea1"), 1);
  EXPECT_EQ(manager->allAssetNum->Value(), cost);
  EXPECT_EQ(Coins(), 0) << "the caller pays";
  gameData->GameDataLevelUp("UnlockMoneyRequiredArea2");
  gameData->GameDataLevelUp("CarCome");
  gameData->GameDataLevelUp("NoSuchSkill");
  ASSERT_GE(events.size(), 3u);
  const auto last = [&](int back) { return events[events.size() - back]; };
  EXPECT_EQ(last(3).name, "Area1Upgrade");
  EXPECT_EQ(last(3).key, "StaffValue");
  EXPECT_EQ(last(3).value, AnalyticsValue(1));
  EXPECT_EQ(last(2).name, "Build");
  EXPECT_EQ(last(2).value, AnalyticsValue(std::string("Area2")));
  EXPECT_EQ(last(1).name, "ManagementUpgrade");
  EXPECT_EQ(last(1).key, "CarCome");
  gameData->ResetGameDataLevelUp("StaffValueArea1", 0);
  EXPECT_EQ(gameData->GetGameDataCurrentLevel("StaffValueArea1"), 0);
}

TEST_F(GameDataTest, EveryShippedSkillAnswersWithLevelValueCostAndMaximum) {
  StartGame();
  for (const std::string& skill : gameData->skills()) {
    const std::optional<nlohmann::json> answer = SkillAsJson(skill);
    ASSERT_TRUE(answer) << skill;
    EXPECT_GE((*answer)["level"].get<double>(), 0) << skill;
    EXPECT_GE((*answer)["max"].get<double>(), 0) << skill;
    EXPECT_FALSE((*answer)["value"].is_null()) << skill;
  }
  const nlohmann::json hire = *SkillAsJson("Hire");
  EXPECT_EQ(hire["cost"], 300);
  EXPECT_EQ(hire["max"], 1);
  EXPECT_EQ((*SkillAsJson("TypeArea1"))["value"], "1001|1002|1003");
  EXPECT_TRUE((*SkillAsJson("StageLevelArea1"))["cost"].is_null());
  EXPECT_EQ(SkillAsJson("NoSuchSkill"), std::nullopt);
}

}  // namespace
}  // namespace tarnbury
