#include "meta/quest_record_manager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

// The quest counters beside the shell's skill registry on the shipped tables.
class QuestCounters : public testing::ShellDataTest {
 protected:
  static void Level(const std::string& skill, double level) {
    ASSERT_TRUE(DoubleObservableProperty::SetValue(skill, level)) << skill;
  }
  static double Global(const std::string& name) { return DoubleObservableProperty::GetValue(name); }
  // Spaces at a parking level, from the table the registry reads.
  double Spaces(int area, int level) const {
    return gameData->GetGameDataValue(fmt::format("ParkingSpacePriceArea{}", area), level);
  }
};

TEST_F(QuestCounters, ComputedValuesWaitForTheRegistryWhileTheCountersAreStoredAtOnce) {
  auto* records = TarnburyIdleQuestRecordManager::instance();
  records->totalSaledWorth().SetValue(1250.5);
  records->clickBargainTimes().SetValue(3);
  records->rewardAdCount().SetValue(2);
  DestroyImmediate(records->object());
  Restart();

  records = TarnburyIdleQuestRecordManager::instance();
  EXPECT_EQ(Global("TotalSaledWorth"), 1250.5);
  EXPECT_EQ(IntObservableProperty::GetValue("ClickBargainTimes"), 3);
  EXPECT_EQ(IntObservableProperty::GetValue("RewardAdCount"), 2);
  EXPECT_EQ(IntObservableProperty::GetValue("GoldCarAdCount"), 0);
  Frames(3);
  EXPECT_EQ(Global("TotalLevelArea1"), 0);
  EXPECT_EQ(Global("ParkingSpaceEffectArea1"), 0);
  EXPECT_EQ(records->totalUnlockedAreaCount().Value(), 0);

  // A fresh lot: only area 1 is open, its levels summed less one, and its spaces alone count.
  StartGame();
  Frames(1);
  const double area1 = Global("StaffValueArea1") + Global("StaffSpeedArea1") + Global("StaffCountArea1") +
                       Global("ParkingSpacePriceArea1") - 1;
  EXPECT_EQ(Global("TotalLevelArea1"), area1);
  EXPECT_EQ(Global("ParkingSpaceEffectArea1"), Spaces(1, static_cast<int>(Global("ParkingSpacePriceArea1"))));
  EXPECT_EQ(IntObservableProperty::GetValue("TotalUnlockedAreaCount"), 1);
  EXPECT_EQ(records->totalParkingSpaceCount().Value(), Global("ParkingSpaceEffectArea1"));
}

TEST_F(QuestCounters, TotalsFollowUpgradesUnlocksAndResets) {
  auto& records = *TarnburyIdleQuestRecordManager::instance();
  StartGame();
  Frames(1);
  Level("StaffCountArea1", 1);
  Level("ParkingSpacePriceArea1", 0);
  int area2Changes = 0;
  records.totalLevelAreas()[1]->AddObserver([&](const double&) { ++area2Changes; });

  const double before = Global("TotalLevelArea2");
  Level("StaffSpeedArea2", Global("StaffSpeedArea2") + 1);
  EXPECT_EQ(Global("TotalLevelArea2"), before + 1);
  EXPECT_EQ(area2Changes, 1);

  // Unlocking area 3 adds its spaces, though its parking level did not change.
  const double open = records.totalParkingSpaceCount().Value();
  Level("UnlockMoneyRequiredArea3", 1);
  EXPECT_EQ(records.totalUnlockedAreaCount().Value(), 2);
  EXPECT_EQ(records.totalParkingSpaceCount().Value(), open + Spaces(3, 0));
  // A locked area's spaces count for nothing.
  Level("ParkingSpacePriceArea4", 2);
  EXPECT_EQ(Global("ParkingSpaceEffectArea4"), Spaces(4, 2));
  EXPECT_EQ(records.totalParkingSpaceCount().Value(), open + Spaces(3, 0));

  Level("ParkingSpacePriceArea3", 4);
  Level("StaffValueArea3", 10);
  EXPECT_EQ(Global("TotalLevelArea3"), Global("StaffSpeedArea3") + Global("StaffCountArea3") + 10 + 4 - 1);
  EXPECT_EQ(records.totalParkingSpaceCount().Value(), open + Spaces(3, 4));

  // A reset puts the levels back; the counters stay.
  records.totalSaledWorth().SetValue(500);
  Level("ParkingSpacePriceArea3", 0);
  Level("StaffValueArea3", 0);
  EXPECT_EQ(Global("TotalLevelArea3"), Global("StaffSpeedArea3") + Global("StaffCountArea3") - 1);
  EXPECT_EQ(Global("ParkingSpaceEffectArea3"), Spaces(3, 0));
  EXPECT_EQ(records.totalParkingSpaceCount().Value(), open + Spaces(3, 0));
  EXPECT_EQ(records.totalSaledWorth().Value(), 500);
}

}  // namespace
}  // namespace tarnbury
