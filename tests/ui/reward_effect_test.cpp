/*
 * Claims coins and diamonds through the fly-in spawners and checks the counter and its on-screen
 * text separately. A claim credits the counter at once, while the text holds its old value until
 * the icons land, so a test reads the property straight away and the text only after running time.
 * Each spawner is tied to its property by name and to the display its icons fly to. In these tests
 * all icons of a claim have landed 2.1 seconds after it.
 */
#include "ui/rewards/reward_effect.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/properties/typed_properties.h"
#include "engine/widgets/text.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/widgets/number_text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// A head-up display with a coin and a diamond counter, and the fly-in spawners for both.
class RewardTest : public testing::UiTest {
 protected:
  // The properties are made before the counters that observe them by name, and the counters before
  // the spawners that aim at them. The last frame lets everything start before a test makes a
  // claim.
  void SetUp() override {
    UiTest::SetUp();
    coins = MakeProperty<DoubleObservableProperty>(100.0, "DCoins", true);
    diamonds = MakeProperty<IntObservableProperty>(5, "Diamonds", true);
    coinText = &Counter<BigNumberText, ObserverBigNumberText>("Coins", "DCoins", {-300, 900});
    diamondText = &Counter<IntText, ObserverIntText>("Gems", "Diamonds", {300, 900});

    Object& root = AddUiChild(*safeArea, "RewardEffectSpawners");
    RectOf(root).Stretch();
    spawners = &root.Add<RewardEffectSpawners>();
    coinSpawner = &Spawner<RewardDCoinEffectSpawner, RewardDCoinEffect>(root, "DCoins", *coinText);
    diamondSpawner = &Spawner<RewardDiamondEffectSpawner, RewardDiamondEffect>(root, "Diamonds", *diamondText);
    Frame();
  }

  // The object stays inactive until observableName is set, so the observer first becomes active
  // knowing which property to follow.
  template <class Label, class ObserverType>
  Text& Counter(const char* name, const char* property, Vec2 at) {
    Object& o = AddUiChild(*safeArea, name);
    o.SetActive(false);
    RectOf(o).Place({0.5f, 0.5f}, at, {200, 80});
    Text& text = o.Add<Text>();
    o.Add<Label>();
    o.Add<ObserverType>().observableName = property;
    o.SetActive(true);
    return text;
  }

  // The icon is left inactive: it is the model for the flying icons and is not meant to be seen
  // itself. Both spawners get the same landing sound, so Landings counts coins and diamonds
  // together.
  template <class S, class E>
  S& Spawner(Object& root, const std::string& counter, Text& display) {
    Object& o = AddUiChild(root, counter + "EffectSpawner");
    RectOf(o).Stretch();
    S& spawner = o.Add<S>();
    spawner.targetObserverObject = display.object();
    spawner.target = RectOf(display.object());
    spawner.soundEffect = "coin_land";
    Object& icon = AddUiChild(o, "Icon");
    icon.Add<E>();
    icon.SetActive(false);
    return spawner;
  }

  int Landings() const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), "coin_land")); }

  std::shared_ptr<DoubleObservableProperty> coins;
  std::shared_ptr<IntObservableProperty> diamonds;
  Text* coinText = nullptr;
  Text* diamondText = nullptr;
  RewardEffectSpawners* spawners = nullptr;
  RewardDCoinEffectSpawner* coinSpawner = nullptr;
  RewardDiamondEffectSpawner* diamondSpawner = nullptr;
};

TEST_F(RewardTest, CoinsAreCreditedAtOnceAndTheDisplayRisesWithTheIcons) {
  double heard = 0;
  coins->AddObserver([&](const double& value) { heard = value; });
  ASSERT_TRUE(spawners->ClaimCoins(1000.0, 20.0, "Test"));
  EXPECT_EQ(coins->Value(), 1100);
  EXPECT_EQ(heard, 1100);
  EXPECT_TRUE(coinSpawner->claiming());
  // 1000 coins in icons of 20 make 50 icons, and each plays the landing sound once.
  EXPECT_EQ(coinSpawner->effectCount(), 50);
  Run(1);
  // One second in, the text still shows the old 100 although the counter has held 1100 since the
  // claim.
  EXPECT_EQ(coinText->text(), "100");
  Run(1.1);
  EXPECT_EQ(Landings(), 50);
  EXPECT_FALSE(coinSpawner->claiming());
  Run(1);
  EXPECT_EQ(coinText->text(), "1.1K");
  // Back on the real counter.
  coins->SetValue(5000);
  Run(2);
  EXPECT_EQ(coinText->text(), "5.0K");
}

TEST_F(RewardTest, OverlappingClaimsKeepTheCopyUntilEveryIconHasLanded) {
  spawners->ClaimCoins(100.0, 10.0, "First");
  Run(1);
  spawners->ClaimCoins(100.0, 10.0, "Second");
  // Each claim sends 100 / 10 = 10 icons, and the first ten are still in flight when the second
  // ten join them.
  EXPECT_EQ(coinSpawner->effectCount(), 20);
  Run(1.1);
  // At 2.1 seconds the first claim has landed, but the second is only 1.1 seconds old and keeps
  // the spawner claiming.
  EXPECT_TRUE(coinSpawner->claiming());
  Run(1);
  EXPECT_FALSE(coinSpawner->claiming());
  EXPECT_EQ(coins->Value(), 300);
  Run(2);
  EXPECT_EQ(coinText->text(), "300");
}

TEST_F(RewardTest, IconCountsFollowTheCountAndTheEffectCount) {
  // Exactly five icons asked: five of 6 and one of 1.
  ASSERT_TRUE(spawners->ClaimDiamondsWithSpecificCount(31, 5, nullptr, "Test"));
  // 31 over 5 gives icons of 6 and leaves 1, which flies as a sixth icon. The coin claim below
  // instead adds its remainder to the last icon and keeps to the ten asked for.
  EXPECT_EQ(diamondSpawner->effectCount(), 6);
  EXPECT_EQ(diamonds->Value(), 36);
  EXPECT_EQ(sounds.front(), "get_diamond");
  // Nine of 10 and one of 13.
  ASSERT_TRUE(coinSpawner->ClaimWithSpeciflcEffectCount(103.0, 10, "Test"));
  EXPECT_EQ(coinSpawner->effectCount(), 10);
  Run(2.1);
  EXPECT_EQ(coinSpawner->effectCount(), 0);
  EXPECT_EQ(coins->Value(), 203);
  EXPECT_FALSE(diamondSpawner->claiming());
}

TEST_F(RewardTest, HugeClaimsAreCappedAndStillAddUp) {
  // Uncapped, this would ask for 1e12 icons. With the cap, the icons sent must still carry the
  // whole amount for the text to reach it.
  ASSERT_TRUE(spawners->ClaimCoins(1e12, 1.0, "Test"));
  EXPECT_EQ(coinSpawner->effectCount(), RewardEffectSpawner<double>::kMaxEffects);
  Run(2.1);
  EXPECT_FALSE(coinSpawner->claiming());
  Run(2);
  EXPECT_EQ(coinText->text(), "1.0t");
}

TEST_F(RewardTest, ClaimsThatFlyNothingNeverFreezeTheDisplay) {
  // No icons asked: credited at once, the display follows the counter.
  ASSERT_TRUE(spawners->ClaimCoins(50.0, 0.0, "Test"));
  EXPECT_FALSE(coinSpawner->claiming());
  EXPECT_EQ(coins->Value(), 150);
  // Nothing to fly.
  ASSERT_TRUE(spawners->ClaimCoins(0.0, 10.0, "Test"));
  EXPECT_FALSE(coinSpawner->claiming());
  // One icon of everything for an effect count of 0.
  ASSERT_TRUE(coinSpawner->ClaimWithSpeciflcEffectCount(40.0, 0, nullptr, "Test"));
  EXPECT_EQ(coinSpawner->effectCount(), 1);
  Run(2.1);
  EXPECT_FALSE(coinSpawner->claiming());
  // An inactive spawner hands out no icons: the amount is simply credited.
  coinSpawner->object().SetActive(false);
  EXPECT_TRUE(coinSpawner->Claim(10, 1, "Test", nullptr));
  EXPECT_FALSE(coinSpawner->claiming());
  // The start of 100 has grown by 50, 0, 40 and 10, which makes 200 with nothing lost on any of
  // the paths.
  EXPECT_EQ(coins->Value(), 200);
}

TEST_F(RewardTest, ClaimByNameRoundsIntegersAndRefusesWhatIsNotANumber) {
  // 2.5 becomes 2, so 5 diamonds turn into 7, not 8. The icon value 1.5 also becomes 2, which
  // makes one icon; cut down to 1 it would have made two.
  ASSERT_TRUE(spawners->Claim("Diamonds", NumberType::Integer, 2.5, 1.5, "Test"));
  EXPECT_EQ(diamonds->Value(), 7);
  EXPECT_EQ(diamondSpawner->effectCount(), 1);
  EXPECT_FALSE(spawners->Claim("DCoins", NumberType::BigNumber, std::nan(""), 1, "Test"));
  EXPECT_FALSE(spawners->Claim("DCoins", NumberType::BigNumber, INFINITY, 1, "Test"));
  // Both refused claims leave the counter as it was; a NaN or an infinity added to it could not be
  // taken out again.
  EXPECT_EQ(coins->Value(), 100);
  // No spawner: straight into the counter, or nothing when there is none.
  auto tickets = MakeProperty<IntObservableProperty>(1, "Tickets", true);
  EXPECT_TRUE(spawners->Claim("Tickets", NumberType::Integer, 3, 1, "Test"));
  EXPECT_EQ(tickets->Value(), 4);
  EXPECT_FALSE(spawners->Claim("Nothing", NumberType::Integer, 3, 1, "Test"));
}

TEST_F(RewardTest, ClaimableRewardsShowAndCreditTheirAmount) {
  ClaimableReward reward;
  reward.name = "DCoins";
  reward.countType = NumberType::BigNumber;
  reward.count = 1234.4;
  reward.countFormat = "x{0}";
  EXPECT_EQ(reward.countText(), "x1.2K");
  reward.countType = NumberType::Integer;
  EXPECT_EQ(reward.countText(), "x1,234");
  // The type is set back before claiming so that the fraction is credited: 100 + 1234.4 = 1334.4.
  // As an integer the count would have been rounded.
  reward.countType = NumberType::BigNumber;
  EXPECT_TRUE(reward.Claim("Shop"));
  EXPECT_DOUBLE_EQ(coins->Value(), 1334.4);
}

}  // namespace
}  // namespace tarnbury
