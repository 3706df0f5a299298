// The shipped game's adverts: the game scene starts the dummy source, and a rewarded video pays through the
// real message queue in a later frame.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "services/ads/user_category_manager.h"
#include "services/ads/zor_ads.h"
#include "services_fixture.h"

namespace tarnbury::testing {
namespace {

TEST_F(ServicesTest, TheGameSceneStartsTheDummySourceAndItsCategories) {
  engine.LoadScene("Game");
  engine.Step(0);
  SetLogEnabled(true);
  ASSERT_TRUE(ZorAds::initialized());
  EXPECT_EQ(ZorAds::rewardedVideoSources(), std::vector<std::string>{"dummy"});
  EXPECT_FALSE(UserCategoryManager::HaveBeenDestroyedOrHaveNotInstantiated());

  int rewarded = 0;
  ASSERT_TRUE(ZorAds::ShowRewardedVideo([&] { ++rewarded; }, {}));
  EXPECT_EQ(rewarded, 0);
  // The queue runs one action a frame, and the game's managers queue their own at start.
  for (int frame = 0; frame < 10 && rewarded == 0; ++frame) Frame();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(UserCategoryManager::instance()->totalRewardVideoWatched()->Value(), 1);
}

}  // namespace
}  // namespace tarnbury::testing
