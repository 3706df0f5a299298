/*
 * Checks the haggling rules as plain functions, then the purchase dialog that applies them. Each
 * dialog sits on a bare object with a deal whose callbacks count the cars moved in and out, and it
 * advances by hand-stepped frames. Rolls are passed in as fixed numbers, so no result depends on
 * chance. Failure counts, the tutorial flag and the global counters outlive a dialog, which is how
 * one deal changes the odds of the next.
 */
#include "sim/cars/buy_car_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/core_fixture.h"
#include "core/properties/global_lookup.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "tutorial/guide_state_manager.h"
#include "util/tween/component_tweens.h"

namespace tarnbury {
namespace {

// Thirty frames make a second, so the loops below write their durations as seconds times 30.
constexpr double kFrame = 1.0 / 30;
constexpr double kBuyPrice = 1000;
// A roll passes when it is at or below the threshold of its step. 100 therefore still passes at
// steps 0 and 1, whose threshold is 100, and wherever help turns the roll into 1.
constexpr double kAlwaysFails = 100;
constexpr double kAlwaysSucceeds = 1;

// Booleans come back as 0 or 1, and -1 marks a property that does not exist, so a missing one is
// not mistaken for a stored zero.
int GetGlobalInt(const char* name) {
  const auto value = GetGlobalProperty(name);
  if (!value) return -1;
  return value->is_boolean() ? static_cast<int>(value->get<bool>()) : value->get<int>();
}
// A failed assertion here leaves this helper only; the calling test is marked failed but runs on.
void SetGlobalInt(const char* name, int value) { ASSERT_TRUE(SetGlobalProperty(name, value)); }

TEST(BargainRules, RollsGetEasierWithEachFailureAtTheirStep) {
  struct Case {
    int step, failures;
    double threshold;
  };
  // Each failure closes a tenth of the gap between the base threshold and 100: at step 2 three
  // failures give 60 + 3 * 4 = 72, at step 3 ten give 20 + 10 * 8 = 100.
  for (const Case c :
       {Case{0, 0, 100}, Case{1, 0, 100}, Case{2, 0, 60}, Case{2, 3, 72}, Case{3, 0, 20}, Case{3, 10, 100}}) {
    EXPECT_DOUBLE_EQ(BargainRules::Threshold(c.step, c.failures), c.threshold) << c.step << "/" << c.failures;
  }
  EXPECT_DOUBLE_EQ(BargainRules::PriceAt(kBuyPrice, 3), 200);
  EXPECT_EQ(BargainRules::DiscountLabel(2), "40");
  // 90 would fail at steps 2 and 3 without earlier failures, so a change to 1 is what makes the
  // helped rolls certain.
  const BargainRules::RollContext plain{};
  EXPECT_EQ(BargainRules::EffectiveRoll(90, plain), 90);
  EXPECT_EQ(BargainRules::EffectiveRoll(90, {.tutorial = true}), 1);
  EXPECT_EQ(BargainRules::EffectiveRoll(90, {.discountThirdCount = 3}), 1);
  // Once the one-coin end was reached, the mercy is gone.
  EXPECT_EQ(BargainRules::EffectiveRoll(90, {.discountThirdCount = 3, .isdiscountThird = true}), 90);
  EXPECT_EQ(BargainRules::EffectiveRoll(90, {.bunnyGirl = true}), 1);
}

class Bargain : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // These counts are static and would carry failures over from an earlier test.
    BargainRules::floatingDiscountTimes() = {};
    DataManager::instance()->dCoins->SetValue(5000);
  }
  // Without this flag the panel runs as the tutorial, where neither closing nor the countdown ends
  // the deal and no roll can fail.
  void PassTutorial() { GuideStateManager::instance()->guideHavePassCarBoughtDialog().SetValue(true); }
  // The widgets hook runs before the deal is set and before the first frame, so the panel finds
  // its parts in place. One frame has already passed when the panel is returned.
  BuyCarPanel& OpenPanel(bool spaceFree = true, const std::function<void(BuyCarPanel&)>& widgets = {}) {
    Object& object = engine.CreateObject("BuyCarPanel");
    BuyCarPanel& panel = object.Add<BuyCarPanel>();
    if (widgets) widgets(panel);
    BuyCarPanel::Deal deal;
    deal.carId = 1;
    deal.buyPrice = kBuyPrice;
    deal.moveIn = [this, spaceFree] {
      // Counts the request even when the space is refused, so movedIn alone does not prove a
      // purchase.
      ++movedIn;
      return spaceFree;
    };
    deal.moveOut = [this] { ++movedOut; };
    panel.SetDeal(std::move(deal));
    Frame();
    return panel;
  }
  void Frame() {
    clock.Advance(kFrame);
    engine.Step(kFrame);
  }
  double coins() const { return DataManager::instance()->dCoins->Value(); }

  int movedIn = 0, movedOut = 0;
};

TEST_F(Bargain, AQuickBuyAfterAHagglePaysTheNewPriceAndMayOverdrawTheCoins) {
  PassTutorial();
  DataManager::instance()->dCoins->SetValue(100);
  BuyCarPanel& panel = OpenPanel();
  EXPECT_DOUBLE_EQ(panel.price(), kBuyPrice);
  panel.ClickDiscountWithRoll(kAlwaysFails);  // steps 0 and 1 cannot fail
  EXPECT_EQ(panel.discountIndex(), 1);
  // Bought in the same frame, before the price text has caught up.
  panel.Buy();
  EXPECT_EQ(panel.outcome(), BuyCarPanel::Outcome::Bought);
  // Step 1 costs 800 of the 1000. The purse holds 100, and the buy still goes through and leaves
  // -700.
  EXPECT_DOUBLE_EQ(coins(), 100 - 800);
  EXPECT_EQ(movedIn, 1);
  EXPECT_EQ(GameDataManager::instance()->buycarNumGameData->Value(), 1);
}

TEST_F(Bargain, AFailedRollLosesTheCarAndMakesTheNextRollAtThatStepEasier) {
  PassTutorial();
  BuyCarPanel& panel = OpenPanel();
  panel.ClickDiscountWithRoll(kAlwaysSucceeds);
  panel.ClickDiscountWithRoll(kAlwaysSucceeds);
  ASSERT_EQ(panel.discountIndex(), 2);
  // 61 is the lowest whole roll that fails at the fresh threshold of 60.
  panel.ClickDiscountWithRoll(61);
  EXPECT_TRUE(panel.failed());
  EXPECT_EQ(BargainRules::floatingDiscountTimes()[2], 1);
  // Nothing more is bought or haggled; only the fail button sends the car away.
  panel.Buy();
  panel.ClickDiscountWithRoll(kAlwaysSucceeds);
  EXPECT_EQ(movedIn, 0);
  EXPECT_EQ(panel.discountIndex(), 2);
  panel.GiveUp();
  EXPECT_EQ(panel.outcome(), BuyCarPanel::Outcome::Failed);
  EXPECT_EQ(movedOut, 1);
  EXPECT_DOUBLE_EQ(coins(), 5000);

  // The next dialog remembers the failure: 64 passes at step 2 now (60 + 40 / 10).
  BuyCarPanel& next = OpenPanel();
  next.ClickDiscountWithRoll(kAlwaysSucceeds);
  next.ClickDiscountWithRoll(kAlwaysSucceeds);
  next.ClickDiscountWithRoll(64);
  EXPECT_FALSE(next.failed());
  // Passing the step clears its failure count, so the easier odds last until the first success
  // there.
  EXPECT_EQ(BargainRules::floatingDiscountTimes()[2], 0);
}

TEST_F(Bargain, TheOneCoinEndIsRecordedLikeABuyAndSetsTheFlagForGood) {
  PassTutorial();
  BuyCarPanel& panel = OpenPanel();
  for (int i = 0; i < 4; ++i) panel.ClickDiscountWithRoll(kAlwaysSucceeds);
  ASSERT_TRUE(panel.atOneCoin());
  panel.Buy();  // hidden at the one-coin end
  EXPECT_EQ(movedIn, 0);
  panel.BuyForOne();
  EXPECT_EQ(panel.outcome(), BuyCarPanel::Outcome::BoughtForOne);
  EXPECT_DOUBLE_EQ(coins(), 4999);
  EXPECT_EQ(GameDataManager::instance()->buycarNumGameData->Value(), 1);
  EXPECT_TRUE(GuideStateManager::instance()->guideHaveBuyFirstCar);
  EXPECT_EQ(GetGlobalInt("isdiscountThird"), 1);
  // Passing through step 2 had raised this count, so zero shows that it was reset on the way to
  // the one-coin buy.
  EXPECT_EQ(GetGlobalInt("discountThirdCount"), 0);
}

TEST_F(Bargain, ThreeArrivalsAtTheFortyPercentStepGuaranteeTheRestAndABuyThereResetsTheCount) {
  PassTutorial();
  // The count rises on reaching step 2, not on buying. Two visits close the deal there and keep
  // it, so it runs 1, 2, 3.
  for (int visit = 0; visit < 3; ++visit) {
    BuyCarPanel& panel = OpenPanel();
    panel.ClickDiscountWithRoll(kAlwaysSucceeds);
    panel.ClickDiscountWithRoll(kAlwaysSucceeds);
    if (visit < 2) panel.CloseDeal();
    if (visit == 2) {
      // The third arrival: every roll passes, and a buy right here resets the count.
      EXPECT_EQ(GetGlobalInt("discountThirdCount"), 3);
      panel.Buy();
      EXPECT_EQ(GetGlobalInt("discountThirdCount"), 0);
    }
  }
  // The buy above has just cleared the count, so it is set again by hand; now even rolls of 100
  // pass all four steps.
  SetGlobalInt("discountThirdCount", 3);
  BuyCarPanel& lucky = OpenPanel();
  for (int i = 0; i < 4; ++i) lucky.ClickDiscountWithRoll(kAlwaysFails);
  EXPECT_TRUE(lucky.atOneCoin());
}

TEST_F(Bargain, TheTutorialKeepsItsOnlyCar) {
  BuyCarPanel& panel = OpenPanel();
  ASSERT_TRUE(panel.isGuide());
  panel.CloseDeal();
  panel.Cancel();
  // 400 frames are over 13 seconds, longer than the countdown of about ten.
  for (int i = 0; i < 400; ++i) Frame();  // the countdown stands still too
  EXPECT_EQ(panel.outcome(), BuyCarPanel::Outcome::Open);
  EXPECT_FLOAT_EQ(panel.countTime(), BuyCarPanel::kCountTime);
  EXPECT_EQ(movedOut, 0);
  // The tutorial turns each 100 into 1, so the haggling cannot fail.
  for (int i = 0; i < 4; ++i) panel.ClickDiscountWithRoll(kAlwaysFails);
  EXPECT_TRUE(panel.atOneCoin());
}

TEST_F(Bargain, OutsideTheTutorialTheCountdownSendsTheCarAway) {
  PassTutorial();
  BuyCarPanel& panel = OpenPanel();
  // The dialog is gone once the frame that closed it ends; only the car's counters are read after that.
  for (int i = 0; i < 9 * 30; ++i) Frame();
  EXPECT_EQ(panel.outcome(), BuyCarPanel::Outcome::Open);
  // Nine seconds and the opening frame have passed, which leaves a little under one second.
  EXPECT_NEAR(panel.countTime(), 1, 0.1);
  for (int i = 0; i < 2 * 30 && movedOut == 0; ++i) Frame();
  EXPECT_EQ(movedOut, 1);
  EXPECT_EQ(movedIn, 0);
}

TEST_F(Bargain, NoFreeSpaceMeansNothingIsPaid) {
  PassTutorial();
  BuyCarPanel& panel = OpenPanel(false);
  // The space is asked for before any coins are taken, and a refusal ends the deal unpaid.
  panel.Buy();
  EXPECT_EQ(panel.outcome(), BuyCarPanel::Outcome::NoSpace);
  EXPECT_DOUBLE_EQ(coins(), 5000);
}

TEST_F(Bargain, TheBunnyGirlGoesStraightToOneCoinAndItsCountStopsAtZero) {
  PassTutorial();
  GameDataManager& data = *GameDataManager::instance();
  data.isRunningbunnyGirlAds->SetValue(true);
  data.bunnyGirlNum->SetValue(1);
  // The first dialog uses up the single helper, 1 to 0. The second finds zero and must leave it
  // there rather than at -1, while one roll still reaches the one-coin end.
  for (int expected : {0, 0}) {
    BuyCarPanel& panel = OpenPanel();
    panel.ClickDiscountWithRoll(kAlwaysFails);
    EXPECT_TRUE(panel.atOneCoin());
    EXPECT_EQ(data.bunnyGirlNum->Value(), expected);
    panel.CloseDeal();
  }
}

TEST_F(Bargain, TheButtonTremblesOnlyOneStepBeforeTheLastAndTheOldPriceHidesDuringTheZoom) {
  PassTutorial();
  Object& root = engine.CreateObject("Dialog");
  root.Add<RectTransform>();
  Object& haggle = AddUiChild(root, "Haggle");
  Image& face = haggle.Add<Image>();
  TweenShake& shake = haggle.Add<TweenShake>();
  // The shake must come from the panel alone; one that played by itself would blur which step
  // started it.
  shake.playOnStart = false;
  shake.shakeType = TweenShake::ShakeType::Rotation;
  shake.amount = {0, 0, 9};
  // 0.6 seconds are 18 frames: the check after 4 frames falls inside the shake, the one after 34
  // behind it.
  shake.time = 0.6f;
  Text& before = AddUiChild(root, "PrePrice").Add<Text>();
  std::array<std::shared_ptr<const Sprite>, BargainRules::kSteps> steps;
  // Separate sprite objects let the pointer comparison below tell which step's picture is shown.
  for (auto& sprite : steps) sprite = std::make_shared<Sprite>();
  BuyCarPanel& panel = OpenPanel(true, [&](BuyCarPanel& p) {
    p.discountButton = haggle.Add<Button>();
    p.discountImage = face;
    p.discountColor = steps;
    p.prePrice = before;
  });
  // The shake can tilt the button either way, so only the size of the turn is compared.
  const auto turn = [&] { return std::abs(haggle.transform().localEulerAngles().z); };
  for (int step = 1; step <= 3; ++step) {
    panel.ClickDiscountWithRoll(kAlwaysSucceeds);
    ASSERT_EQ(panel.discountIndex(), step);
    EXPECT_EQ(face.sprite(), steps[static_cast<std::size_t>(step)]) << step;
    EXPECT_FALSE(before.object().activeSelf()) << "hidden while the price zooms, step " << step;
    Frames(4);
    EXPECT_EQ(turn() > 0.5f, step == 3) << "trembling at step " << step;
    Frames(30);
    EXPECT_TRUE(before.object().activeSelf()) << step;
    EXPECT_LT(turn(), 0.01f) << "back at rest after step " << step;
  }
}

}  // namespace
}  // namespace tarnbury
