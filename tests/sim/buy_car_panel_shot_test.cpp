// Draws the purchase dialog through the renderer, offscreen, at the phone size the game is judged at: fresh,
// haggled down, lost and at the one-coin end. With TARNBURY_SHOTS set, the pictures are saved in that folder.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "core/resource_manager.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/test_device.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_system_layouter.h"
#include "engine/widgets/ui_events.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/localization.h"
#include "sim/cars/buy_car_panel.h"
#include "tutorial/guide_state_manager.h"
#include "ui/indicators/countdown_circle.h"
#include "ui/indicators/emoticon_controller.h"
#include "ui/indicators/money_indicator.h"
#include "ui/panel_shot_fixture.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

using testing::kFrame;
using testing::kPhone;

class BuyCarPanelShots : public testing::PanelShotTest {};

// Opens the panel by its registered name and hands it a deal that can always go through. The
// reference stays good only while that dialog lives, so each deal in the tests opens its own.
BuyCarPanel& OpenDeal(Engine& engine) {
  Panel* opened = Panel::Open(BuyCarPanel::kPanelName);
  EXPECT_NE(opened, nullptr);
  auto* panel = dynamic_cast<BuyCarPanel*>(opened);
  BuyCarPanel::Deal deal;
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  // The first model of the catalog is used; with an empty or absent catalog the id is 1, and with
  // no catalog the price is 12,500.
  deal.carId = catalog && !catalog->catalog().empty() ? catalog->catalog().begin()->first : 1;
  deal.buyPrice = catalog ? catalog->GetCarPrice(deal.carId) : 12'500;
  // True reports a free parking space, so a missing space cannot end the deal.
  deal.moveIn = [] { return true; };
  deal.moveOut = [] {};
  deal.follow = engine.FindByPath("Lot");
  panel->SetDeal(std::move(deal));
  return *panel;
}

TEST_F(BuyCarPanelShots, FreshHaggledLostAndForOneCoin) {
  // With the tutorial still open each roll would count as 1, and the roll of 100 below could not
  // lose the car.
  GuideStateManager::instance()->guideHavePassCarBoughtDialog().SetValue(true);
  // The failure counts are shared between dialogs and raise the thresholds. Ten failures left at
  // step 2 would lift its 60 to 100, and the losing roll would pass.
  BargainRules::floatingDiscountTimes() = {};
  BuyCarPanel& panel = OpenDeal(engine);
  Run(0.5);
  EXPECT_GT(Shot("buy_car_panel"), 0);
  // Each text on screen has to fit its box at the phone size; the path and wording name the one
  // that does not.
  for (const ShownText& text : ui.ShownTexts()) EXPECT_FALSE(text.overflow) << text.path << ": " << text.text;

  // Two passes lead from step 0 to step 2, where the threshold is 60, so the later roll of 100
  // fails there.
  panel.ClickDiscountWithRoll(1);
  panel.ClickDiscountWithRoll(1);
  Run(1.0);
  Shot("buy_car_panel_haggled");
  for (const ShownText& text : ui.ShownTexts()) EXPECT_FALSE(text.overflow) << text.path << ": " << text.text;
  panel.ClickDiscountWithRoll(100);
  Run(0.5);
  Shot("buy_car_panel_lost");
  for (const ShownText& text : ui.ShownTexts()) EXPECT_FALSE(text.overflow) << text.path << ": " << text.text;
  // Ends the lost deal and lets a second pass before the same panel name is opened again; the old
  // reference is not used after this.
  panel.GiveUp();
  Run(1.0);

  BuyCarPanel& lucky = OpenDeal(engine);
  Run(0.5);
  // Four passes take the fresh deal from step 0 to the one-coin end.
  for (int i = 0; i < 4; ++i) lucky.ClickDiscountWithRoll(1);
  Run(1.0);
  Shot("buy_car_panel_one_coin");
  for (const ShownText& text : ui.ShownTexts()) EXPECT_FALSE(text.overflow) << text.path << ": " << text.text;
}

TEST_F(BuyCarPanelShots, IndicatorsOverTheYard) {
  Object& rig = engine.CreateObject("CameraRig");
  Camera& camera = AddLotCamera(rig, 30);
  // Zero alpha leaves the background transparent, so the indicators are drawn over nothing.
  camera.clearColor = Color{0, 0, 0, 0};
  camera.object().SetTag("MainCamera");
  Object& salesman = engine.CreateObject("Salesman");
  salesman.transform().SetPosition(Vec3{-8, 0, 4});
  Object& car = engine.CreateObject("Car");
  car.transform().SetPosition(Vec3{6, 0, -2});
  Object& customer = engine.CreateObject("Customer");
  customer.transform().SetPosition(Vec3{0, 0, 14});

  ASSERT_NE(CountdownCircle::Create(4, &salesman, Vec3{0, 6, 0}, CountdownCircleType::Saleman), nullptr);
  // Each indicator gets an anchor of its own, spread over the yard, so that the four do not cover
  // one another.
  Object& sold = engine.CreateObject("SoldCar");
  sold.transform().SetPosition(Vec3{6, 0, -12});
  // A seven-digit amount tries a wide figure. The assertion stops the test if nothing was made,
  // which in the picture would just look like a gap.
  ASSERT_NE(MoneyIndicator::ShowMoneyIndicator(1'234'567, sold, true, false), nullptr);
  EmoticonContorller* moods = EmoticonContorller::instance();
  ASSERT_NE(moods, nullptr);
  ASSERT_NE(moods->ShowEmoticon(&customer, 1, 0, 5), nullptr);
  ASSERT_NE(moods->ShowEmoticon(&car, 4, 0, 5), nullptr);
  Run(1.0);
  Shot("yard_indicators");
}

}  // namespace
}  // namespace tarnbury
