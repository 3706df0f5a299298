// The special cars' lottery and the numbers of their tapping game.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/object.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/visitors/gold_car.h"
#include "sim/visitors/tap_to_bargain.h"

namespace tarnbury {
namespace {

class SpecialCars : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    controller = &engine.CreateObject("GoldCarController").Add<GoldCarController>();
  }
  static void Level(const std::string& skill, double level) {
    DoubleObservableProperty::SetValue(skill, level);
  }
  std::set<int> Drawable() const {
    std::set<int> ids;
    for (std::size_t i = 0; i < controller->specialAll.size(); ++i)
      if (controller->specialAllWeight[i] > 0) ids.insert(static_cast<int>(controller->specialAll[i]));
    return ids;
  }
  GoldCarController* controller = nullptr;
};

TEST_F(SpecialCars, AModelQualifiesAtItsAreasLevelAndNeverInALockedArea) {
  Level("UnlockMoneyRequiredArea1", 1);
  Level("UnlockMoneyRequiredArea2", 0);
  // Area 1 at a level sum of 59 (60 less one): only its first model.
  for (const char* skill :
       {"StaffValueArea1", "StaffSpeedArea1", "StaffCountArea1", "ParkingSpacePriceArea1"})
    Level(skill, 15);
  EXPECT_EQ(GoldCarController::GetAreaCarLevel(1), 59);
  controller->ChoseCar();
  EXPECT_EQ(Drawable(), (std::set<int>{1101}));
  // Exactly at its unlock level the second qualifies; area 2's cars, at any level, stay out while it is
  // locked.
  Level("StaffValueArea1", 16);
  for (const char* skill :
       {"StaffValueArea2", "StaffSpeedArea2", "StaffCountArea2", "ParkingSpacePriceArea2"})
    Level(skill, 40);
  controller->ChoseCar();
  EXPECT_EQ(Drawable(), (std::set<int>{1101, 1102}));
  EXPECT_EQ(controller->GetCarName(1102), "Rusty Legend");
  EXPECT_EQ(controller->GetCarPrice(1102), 358000);
  EXPECT_EQ(controller->specialAllCarType, (std::vector<CarType>{CarType::Trucks, CarType::Trucks}));
}

TEST_F(SpecialCars, TheLotteryDrawsByWeightAndAnswersMinusOneWithNothingToDraw) {
  Level("UnlockMoneyRequiredArea1", 0);
  EXPECT_EQ(controller->ChoseCar(), -1);
  EXPECT_TRUE(controller->specialAll.empty());
  // An untouched area's level sum is -1, which counts as 0: the first model qualifies from the start.
  Level("UnlockMoneyRequiredArea1", 1);
  EXPECT_EQ(GoldCarController::GetAreaCarLevel(1), 0);
  int drawn[2] = {};
  for (int i = 0; i < 400; ++i) {
    for (const char* skill :
         {"StaffValueArea1", "StaffSpeedArea1", "StaffCountArea1", "ParkingSpacePriceArea1"})
      Level(skill, 20);
    const int index = controller->ChoseCar();
    ASSERT_GE(index, 0);
    ++drawn[index];
  }
  // Weights 10 and 6: five in eight draws take the first.
  EXPECT_NEAR(drawn[0] / 400.0, 10.0 / 16, 0.07);
}

TEST_F(SpecialCars, TheGameDrawsItsMinimumFromATenthToAHalfOfThePriceInStepsOfFivePercent) {
  auto& panel = engine.CreateObject("TapToBargainPanel").Add<TapToBargainPanel>();
  std::set<int> shares;
  for (int i = 0; i < 300; ++i) shares.insert(static_cast<int>(std::lround(panel.GetRandomDiscount() * 100)));
  EXPECT_EQ(shares, (std::set<int>{10, 15, 20, 25, 30, 35, 40, 45, 50}));
}

TEST(TapToBargainEnds, AnEndIsReachedWithinAMillionthOfTheLargerValue) {
  EXPECT_TRUE(TapToBargainPanel::Approximately(0, 0));
  EXPECT_TRUE(TapToBargainPanel::Approximately(1, 1 - 5e-7f));
  EXPECT_FALSE(TapToBargainPanel::Approximately(1, 1 - 5e-6f));
  EXPECT_FALSE(TapToBargainPanel::Approximately(0, 0.0001f));
}

}  // namespace
}  // namespace tarnbury
