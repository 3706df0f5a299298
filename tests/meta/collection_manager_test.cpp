/*
 * Keeps the album's record of each car model: lowest purchase, highest sale, unlocked, and unlock
 * reward taken. Each record is a pair of stored JSON lists, ids in one and values in the other,
 * matched by position. The tests set values, look at the stored text, then start a new run to see
 * it read back. Once the car catalog is filled and a frame has passed, the first five models of
 * each category are marked as rewarded.
 */
#include "meta/collection_manager.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "shell/data/car_prefab_manager.h"

namespace tarnbury {
namespace {

class Album : public testing::CoreTest {
 protected:
  CollectionManager& NextRun() {
    // Asked first, because instance() would make a manager only for it to be destroyed.
    if (!CollectionManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
      DestroyImmediate(CollectionManager::instance()->object());
    }
    Restart();
    return *CollectionManager::instance();
  }
  // The default tells a key that was never written from a stored list.
  static std::string Stored(const char* key) { return ZorPrefs::GetString(key, "<none>", true); }
};

TEST_F(Album, PricesOnlyImproveAndFlagsOnlyTurnTrue) {
  CollectionManager& album = *CollectionManager::instance();
  EXPECT_FALSE(album.GetUnlockedState(11));
  EXPECT_EQ(album.GetLowestBuyPrice(11), -1);
  EXPECT_EQ(album.GetHighestSalePrice(11), -1);
  EXPECT_FALSE(album.GetHaveGotUnlockReward(11));

  album.SetLowestBuyPrice(11, 500);
  // A worse or an equal price costs a lookup and writes nothing.
  store->Commit();
  // After the commit nothing is pending, so any write by these two calls would show in the check
  // below.
  album.SetLowestBuyPrice(11, 800);
  album.SetLowestBuyPrice(11, 500);
  EXPECT_FALSE(store->hasPendingWrites());
  EXPECT_EQ(album.GetLowestBuyPrice(11), 500);
  album.SetLowestBuyPrice(11, 300);
  EXPECT_EQ(album.GetLowestBuyPrice(11), 300);
  album.SetHighestSalePrice(11, 900);
  store->Commit();
  album.SetHighestSalePrice(11, 900);
  album.SetHighestSalePrice(11, 700);
  EXPECT_FALSE(store->hasPendingWrites());
  EXPECT_EQ(album.GetHighestSalePrice(11), 900);

  // A first value is kept whatever it is, false included.
  album.SetUnlockState(12, false);
  EXPECT_EQ(Stored("CarUnlockStateIdStr"), "[12]");
  EXPECT_EQ(Stored("CarUnlockStatesStr"), "[false]");
  album.SetUnlockState(12, true);
  // Once true, the flag ignores a later false.
  album.SetUnlockState(12, false);
  EXPECT_TRUE(album.GetUnlockedState(12));
  EXPECT_EQ(Stored("CarUnlockStatesStr"), "[true]");

  // A price that is not a number is refused rather than stored as null.
  album.SetLowestBuyPrice(11, std::nan(""));
  // Infinity would otherwise beat 900 as the highest sale and stay for good.
  album.SetHighestSalePrice(11, INFINITY);
  EXPECT_EQ(album.GetLowestBuyPrice(11), 300);
  EXPECT_EQ(album.GetHighestSalePrice(11), 900);
}

TEST_F(Album, RecordsAreStoredAsJsonListsAndReadBack) {
  CollectionManager& album = *CollectionManager::instance();
  album.SetLowestBuyPrice(11, 25);
  album.SetLowestBuyPrice(12, 1);
  album.SetLowestBuyPrice(13, 1234.5);
  album.SetHighestSalePrice(13, 1e21);
  EXPECT_EQ(Stored("CarLowestBuyPricesIdStr"), "[11,12,13]");
  // Whole prices are written with a decimal part, and the values follow the order of the ids.
  EXPECT_EQ(Stored("CarLowestBuyPricesStr"), "[25.0,1.0,1234.5]");
  // Lowered later, an id keeps its place.
  album.SetLowestBuyPrice(11, 20);
  EXPECT_EQ(Stored("CarLowestBuyPricesIdStr"), "[11,12,13]");

  CollectionManager& next = NextRun();
  EXPECT_EQ(next.GetLowestBuyPrice(11), 20);
  EXPECT_EQ(next.GetLowestBuyPrice(12), 1);
  EXPECT_EQ(next.GetLowestBuyPrice(13), 1234.5);
  // A price this large must survive the trip through text without losing its value.
  EXPECT_EQ(next.GetHighestSalePrice(13), 1e21);
  EXPECT_EQ(next.carLowestBuyPrices().ids, (std::vector<int>{11, 12, 13}));
}

TEST_F(Album, ListsOfUnequalLengthOrUnreadableTextLoadWhatTheyShare) {
  ZorPrefs::SetString("CarHighestSalePricesIdStr", "[1,2,3]", true);
  ZorPrefs::SetString("CarHighestSalePricesStr", "[10.0,20.0]", true);
  ZorPrefs::SetString("CarUnlockStateIdStr", "[4]", true);
  ZorPrefs::SetString("CarUnlockStatesStr", "[true,false,true]", true);
  ZorPrefs::SetString("CarLowestBuyPricesIdStr", "{broken", true);
  ZorPrefs::SetString("CarLowestBuyPricesStr", "[5.0]", true);
  CollectionManager& album = NextRun();
  // Three ids against two prices load as two pairs, so id 3 is dropped and answers -1. One id
  // against three flags loads as one pair.
  EXPECT_EQ(album.GetHighestSalePrice(2), 20);
  EXPECT_EQ(album.GetHighestSalePrice(3), -1);
  EXPECT_TRUE(album.GetUnlockedState(4));
  // The id text cannot be read, so the one good price has nothing to pair with.
  EXPECT_TRUE(album.carLowestBuyPrices().ids.empty());

  // The next store of a record writes its shortened lists.
  album.SetHighestSalePrice(2, 25);
  EXPECT_EQ(Stored("CarHighestSalePricesIdStr"), "[1,2]");
  EXPECT_EQ(Stored("CarHighestSalePricesStr"), "[10.0,25.0]");
}

TEST_F(Album, TheFirstFiveModelsOfACategoryNeverOfferAnUnlockReward) {
  CollectionManager& album = *CollectionManager::instance();
  int flagChanges = 0;
  // Counts changes only: setting the flag to the value it has does not call this.
  album.haveCarRecentUnlockAndNotGotReward().AddObserver([&](const bool&) { ++flagChanges; });
  // Before the catalog is there, a freshly met model waits for its reward.
  album.SetUnlockState(102, true);
  EXPECT_TRUE(album.haveCarRecentUnlockAndNotGotReward().Value());
  Frames(2);

  CarPrefabManager& catalog = *CarPrefabManager::instance();
  // Category 1 has seven models, which leaves 106 and 107 with a reward to offer; category 2 has
  // three, and all of them are marked.
  catalog.idByCategories = {{1, {101, 102, 103, 104, 105, 106, 107}}, {2, {201, 202, 203}}};
  Frames(1);
  for (int id : {101, 102, 103, 104, 105, 201, 202, 203}) EXPECT_TRUE(album.GetHaveGotUnlockReward(id)) << id;
  EXPECT_FALSE(album.GetHaveGotUnlockReward(106));
  // Marking 102 as rewarded clears the flag that its early unlock had raised.
  EXPECT_FALSE(album.haveCarRecentUnlockAndNotGotReward().Value());

  album.SetUnlockState(106, true);
  album.SetUnlockState(107, true);
  EXPECT_TRUE(album.haveCarRecentUnlockAndNotGotReward().Value());
  album.SetHaveGotUnlockReward(106, true);
  // Model 107 is still waiting, so the flag falls only when the last reward is taken.
  EXPECT_TRUE(album.haveCarRecentUnlockAndNotGotReward().Value());
  album.SetHaveGotUnlockReward(107, true);
  EXPECT_FALSE(album.haveCarRecentUnlockAndNotGotReward().Value());
  // Up for 102, down with the catalog, up for 106 and down after 107; the unlock of 107 and the
  // reward of 106 change nothing.
  EXPECT_EQ(flagChanges, 4);
}

TEST_F(Album, TheShippedCatalogMarksFiveModelsOfEveryArea) {
  CollectionManager& album = *CollectionManager::instance();
  const CarPrefabManager& catalog = *CarPrefabManager::instance();
  Frames(1);
  for (int category = 1; category <= 6; ++category) {
    const std::vector<int>& ids = catalog.idByCategories.at(category);
    // With five models or fewer the loop would never meet an unmarked one.
    ASSERT_GT(ids.size(), 5u);
    for (std::size_t i = 0; i < ids.size(); ++i)
      EXPECT_EQ(album.GetHaveGotUnlockReward(ids[i]), i < 5) << ids[i];
  }
  // From the second start on, the marks are there already.
  store->Commit();
  CollectionManager& next = NextRun();
  // No frame has run since the restart, so this mark, on the fifth model of category 6, has to
  // come from the store.
  EXPECT_TRUE(next.GetHaveGotUnlockReward(catalog.idByCategories.at(6)[4]));
}

}  // namespace
}  // namespace tarnbury
