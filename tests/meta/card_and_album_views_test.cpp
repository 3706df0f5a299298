// The sums behind the card, album and leaderboard views: bars, prices and climbs that would have divided
// by nothing, shown a stored -1, or run for a negative time.
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "engine/scene/object.h"
#include "meta/card_flip_panel.h"
#include "meta/cards_panel.h"
#include "meta/collection_panel.h"
#include "meta/ranking_panel.h"

namespace tarnbury {
namespace {

using Views = testing::CoreTest;

// The fill is copies over requirement, held at 1: 4 of 8 gives 0.5 and 9 of 8 gives 1. With a
// requirement of 0 it is 0 without copies and 1 with some.
TEST(CardBar, FillsByCopiesAndNeverDividesByARequirementOfNothing) {
  const struct {
    int copies, requirement;
    double fill;
  } cases[] = {{0, 8, 0}, {4, 8, 0.5}, {9, 8, 1}, {0, 0, 0}, {6, 0, 1}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CardBarFill(c.copies, c.requirement), c.fill) << c.copies << "/" << c.requirement;
}

// The ratio is sale over purchase, so 3000 on 2000 gives 150%, and a -1 on either side gives the
// dash.
TEST(AlbumInfo, APriceNeverRecordedShowsADashAndSoDoesItsRatio) {
  EXPECT_EQ(CollectionInfoPanel::PriceText(-1), "-");
  EXPECT_EQ(CollectionInfoPanel::PriceText(2500), "2.5K");
  EXPECT_EQ(CollectionInfoPanel::IncomeText(-1, 3000), "-");
  EXPECT_EQ(CollectionInfoPanel::IncomeText(2000, -1), "-");
  EXPECT_EQ(CollectionInfoPanel::IncomeText(2000, 3000), "150%");
}

// SwitchTo answers whether the area changed: 4 is taken once, refused when repeated, and 2 is
// taken after it.
TEST_F(Views, TheAlbumGridKeepsTheAreaItHoldsAndIsNotRefilledForIt) {
  Object& object = engine.CreateObject("Grid");
  auto& grid = object.Add<CollectionPanelSliderArea>();
  auto& panel = engine.CreateObject("Album").Add<CollectionPanel>();
  EXPECT_TRUE(grid.SwitchTo(4, panel));
  EXPECT_EQ(grid.currentCarType, 4);
  EXPECT_FALSE(grid.SwitchTo(4, panel));
  EXPECT_TRUE(grid.SwitchTo(2, panel));
}

// Half a second for each row between the argument and userCurrentShow: 6 against 4 gives 1 second,
// and 12 against 4 is 8 rows, cut to 6, so 3 seconds.
TEST_F(Views, AClimbLastsByTheRowsClimbedAndFallenAssetsTakeNoTime) {
  auto& list = engine.CreateObject("List").Add<RankingPanelRecordController>();
  list.userCurrentShow = 4;
  EXPECT_FLOAT_EQ(list.GetAnimDuration(6), 1.0f);
  // Capped at six rows.
  EXPECT_FLOAT_EQ(list.GetAnimDuration(12), 3.0f);
  EXPECT_FLOAT_EQ(list.GetAnimDuration(4), 0.0f);
  EXPECT_FLOAT_EQ(list.GetAnimDuration(1), 0.0f);
}

}  // namespace
}  // namespace tarnbury
