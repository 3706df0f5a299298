#include "meta/quest_record_manager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/core_fixture.h"
#include "meta/meta_links.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

// Six areas' skills as the registry publishes them; a parking level l gives 3 + l spaces.
class QuestCounters : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    RegisterSkills();
  }
  void RegisterSkills() {
    skills.clear();
    for (int area = 1; area <= 6; ++area) {
      for (const char* skill : {"StaffValueArea", "StaffSpeedArea", "StaffCountArea", "ParkingSpacePriceArea",
                                "UnlockMoneyRequiredArea"}) {
        const std::string name = fmt::format("{}{}", skill, area);
        skills[name] = MakeProperty<DoubleObservableProperty>(0.0, name, true);
      }
    }
    Level("StaffCountArea1", 1);
    Level("UnlockMoneyRequiredArea1", 1);
    metaLinks().skillRegistryReady = [this] { return ready; };
    metaLinks().skillValue = [](std::string_view skill, int index) {
      EXPECT_EQ(index, -1);
      return 3 + meta::SkillLevel(skill);
    };
  }
  void Level(const std::string& skill, double level) { skills.at(skill)->SetValue(level); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
  TarnburyIdleQuestRecordManager& Ready() {
    auto& records = *TarnburyIdleQuestRecordManager::instance();
    ready = true;
    Frames(1);
    return records;
  }
  static double Global(const std::string& name) { return ObservableProperty<double>::GetValue(name); }

  bool ready = false;
  std::map<std::string, std::shared_ptr<DoubleObservableProperty>> skills;
};

TEST_F(QuestCounters, ComputedValuesWaitForTheRegistryWhileTheCountersAreStoredAtOnce) {
  auto* records = TarnburyIdleQuestRecordManager::instance();
  records->totalSaledWorth().SetValue(1250.5);
  records->clickBargainTimes().SetValue(3);
  records->rewardAdCount().SetValue(2);
  DestroyImmediate(records->object());
  Restart();
  RegisterSkills();

  records = TarnburyIdleQuestRecordManager::instance();
  EXPECT_EQ(ObservableProperty<double>::GetValue("TotalSaledWorth"), 1250.5);
  EXPECT_EQ(ObservableProperty<int>::GetValue("ClickBargainTimes"), 3);
  EXPECT_EQ(ObservableProperty<int>::GetValue("RewardAdCount"), 2);
  EXPECT_EQ(ObservableProperty<int>::GetValue("GoldCarAdCount"), 0);
  Frames(3);
  EXPECT_EQ(Global("ParkingSpaceEffectArea1"), 0);
  EXPECT_EQ(records->totalUnlockedAreaCount().Value(), 0);
  EXPECT_EQ(records->totalParkingSpaceCount().Value(), 0);

  // A fresh lot: area 1 unlocked with one salesman reads level 0 and three spaces.
  Ready();
  EXPECT_EQ(Global("TotalLevelArea1"), 0);
  EXPECT_EQ(Global("TotalLevelArea2"), -1);
  EXPECT_EQ(Global("ParkingSpaceEffectArea1"), 3);
  EXPECT_EQ(ObservableProperty<int>::GetValue("TotalUnlockedAreaCount"), 1);
  EXPECT_EQ(records->totalParkingSpaceCount().Value(), 3);
}

TEST_F(QuestCounters, TotalsFollowUpgradesUnlocksAndResets) {
  auto& records = Ready();
  int area2Changes = 0;
  records.totalLevelAreas()[1]->AddObserver([&](const double&) { ++area2Changes; });

  Level("StaffSpeedArea2", 1);
  EXPECT_EQ(Global("TotalLevelArea2"), 0);
  EXPECT_EQ(area2Changes, 1);

  // Unlocking area 3 adds its spaces, though its parking level did not change.
  Level("UnlockMoneyRequiredArea3", 1);
  EXPECT_EQ(records.totalUnlockedAreaCount().Value(), 2);
  EXPECT_EQ(records.totalParkingSpaceCount().Value(), 6);
  // A locked area's spaces count for nothing.
  Level("ParkingSpacePriceArea4", 2);
  EXPECT_EQ(Global("ParkingSpaceEffectArea4"), 5);
  EXPECT_EQ(records.totalParkingSpaceCount().Value(), 6);

  Level("ParkingSpacePriceArea3", 4);
  Level("StaffValueArea3", 10);
  EXPECT_EQ(Global("TotalLevelArea3"), 13);
  EXPECT_EQ(records.totalParkingSpaceCount().Value(), 10);

  // A reset puts the levels back; the counters stay.
  records.totalSaledWorth().SetValue(500);
  Level("ParkingSpacePriceArea3", 0);
  Level("StaffValueArea3", 0);
  EXPECT_EQ(Global("TotalLevelArea3"), -1);
  EXPECT_EQ(Global("ParkingSpaceEffectArea3"), 3);
  EXPECT_EQ(records.totalParkingSpaceCount().Value(), 6);
  EXPECT_EQ(records.totalSaledWorth().Value(), 500);
}

}  // namespace
}  // namespace tarnbury
