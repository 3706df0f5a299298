/*
 * Builds five businesses on a bare lot and follows one from purchase to payout by drone, and
 * another to payout by a tap. Setting a BuildStore property to 1 is the purchase; the model and
 * the managers react at once, while the gauge and the drone need frames to pass.
 */
#include "content/business/business_lot.h"

#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/business/car_and_fix.h"
#include "sim/business/car_service_manager.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "sim/business/shop_manager.h"
#include "sim/business/wrj_manager.h"
#include "sim/cars/scene_upgrade_button_manager.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

class BusinessLot : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    // A bought building's gauge is later looked up under this canvas by path, so the name matters.
    MakeCanvas(engine.CreateObject("Canvas"));
    engine.CreateObject("Hud").Add<ExpectedEarnCoinSpeedText>();
    BusinessLayout layout;
    // Sites stand 12 units apart along x, from 0 to 48, each with its door 6 units along z from
    // it.
    for (int i = 0; i < 5; ++i)
      layout.spots[i] = {.site = {i * 12.f, 0, 0}, .turn = 180, .door = {i * 12.f, 0, 6}};
    Object& lot = engine.CreateObject("Lot");
    Builder builder(engine, lot);
    root = &BuildBusinesses(builder, lot, layout);
    Frames(1);
  }
  // Points at the object BuildBusinesses returns; the tests find buildings and drones by path
  // below it.
  Object* root = nullptr;
};

TEST_F(BusinessLot, ABuildingPaysOnlyOnceBoughtAndItsDroneFliesWhenTheGaugeFills) {
  Object& wash = *root->Find("ServiceRoad/Business1");
  Object& model = *wash.Find("Model");
  EXPECT_FALSE(model.activeSelf());
  EXPECT_TRUE(wash.Find("GC")->activeSelf());
  EXPECT_EQ(CarServiceManager::Instance->available(), 0);
  EXPECT_FALSE(ShopManager::Instance->canVisit());

  ASSERT_TRUE(DoubleObservableProperty::SetValue("BuildStore1", 1));
  EXPECT_TRUE(model.activeSelf());
  EXPECT_FALSE(wash.Find("GC")->activeSelf());
  EXPECT_EQ(CarServiceManager::Instance->available(), 1);
  EXPECT_TRUE(CarServiceManager::Instance->timerRunning());
  Frames(1);
  // The gauge has moved onto the interface.
  EXPECT_EQ(engine.FindByPath("Canvas/Gauge") != nullptr, true);

  CarAndFix* business = model.Get<CarAndFix>();
  ASSERT_NE(business, nullptr);
  // The gauge is full at four fifths of the period (of elapsed time summed in single precision).
  Frames(static_cast<int>(business->period() * 0.8 / kFrame) - 30);
  Animator* drone = root->Find("Drones/Drone1")->Get<Animator>();
  EXPECT_FALSE(drone->GetBool("wash"));
  int waited = 0;
  while (!drone->GetBool("wash") && waited < 300) {
    Frames(1);
    ++waited;
  }
  EXPECT_TRUE(drone->GetBool("wash"));
  // The drone setting off does not pay yet; the collection is counted within the next two and a
  // half seconds.
  EXPECT_EQ(business->collections(), 0);
  Frames(static_cast<int>(2.5 / kFrame));
  EXPECT_EQ(business->collections(), 1);
  EXPECT_GT(Coins(), 0);
}

TEST_F(BusinessLot, ATapThatTheRouterSendsCollectsTheBuilding) {
  ASSERT_TRUE(DoubleObservableProperty::SetValue("BuildStore4", 1));
  Object& coffee = *root->Find("Shops/Business4/Model");
  // Six seconds pass first so that the building has something to pay out.
  Frames(static_cast<int>(6 / kFrame));
  ASSERT_TRUE(YardTapActions::Get().collectBusiness);
  // Calls the router's action directly with the model, so this covers what a tap does to a
  // building, not how a touch on the screen finds it.
  YardTapActions::Get().collectBusiness(coffee);
  EXPECT_EQ(coffee.Get<CarAndFix>()->collections(), 1);
  EXPECT_GT(Coins(), 0);
}

}  // namespace
}  // namespace tarnbury
