// An interface test with a wallet of coins, so that claims can be counted in the coins they add.
#pragma once

#include <memory>

#include "core/properties/typed_properties.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "ui/rewards/claimable_reward.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui_fixture.h"

namespace tarnbury::testing {

class RewardTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    coins = MakeProperty<DoubleObservableProperty>(0.0, "DCoins", true);
    // Spawners with no fly-in of their own credit the wallet at once.
    AddUiChild(*safeArea, "RewardEffectSpawners").Add<RewardEffectSpawners>();
  }

  static ClaimableReward Coins(double count) {
    ClaimableReward reward;
    reward.name = "DCoins";
    reward.countType = NumberType::BigNumber;
    reward.count = count;
    return reward;
  }

  std::shared_ptr<DoubleObservableProperty> coins;
};

}  // namespace tarnbury::testing
