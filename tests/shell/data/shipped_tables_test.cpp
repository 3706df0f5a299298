// Holds the tables and the catalog that ship with the game against what the game's code demands of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/assets.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "shell/data/car_rare_rates_manager.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_tables.h"
#include "shell/data/table_reader.h"

namespace tarnbury {
namespace {

// The two facts later checks need about a car: its price, for the order within a stage, and its
// category, for the match with an area.
struct CatalogEntry {
  double price;
  int category;
};

// Reads a list of ids parted by bars. Empty pieces are skipped, so "12||7|" gives 12 and 7, and an
// empty string gives no ids. std::stoi throws on a piece that does not begin with a number.
std::vector<int> Ids(const std::string& list) {
  std::vector<int> ids;
  std::size_t start = 0;
  while (start <= list.size()) {
    // With no bar left, find returns npos, which is cut down to the length, so the end of the list
    // closes the last piece. The next start is then one past the length and ends the loop.
    const std::size_t bar = std::min(list.find('|', start), list.size());
    if (bar > start) ids.push_back(std::stoi(list.substr(start, bar - start)));
    start = bar + 1;
  }
  return ids;
}

// Looks for the first neighbours whose left value is not below the right one. Equal neighbours
// count as a break: 0, 10, 10 is refused. An empty or one-value column passes.
bool StrictlyRising(const Numbers& values) {
  return std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) == values.end();
}

// Both ends are included: Counting(3, 10) holds eight values, 3 to 10.
Numbers Counting(int first, int last) {
  Numbers values;
  for (int i = first; i <= last; ++i) values.push_back(i);
  return values;
}

TEST(ShippedTables, MeetEveryDemandOfTheGame) {
  ManualClock clock;
  Engine engine{&clock};
  const GameTables tables = LoadGameTables();

  // The catalog, from all three tables: unique ids and unique invented names.
  const TableReader ordinary = TableReader::FromAsset("tables/CarPrefabTable.json");
  const TableReader special = TableReader::FromAsset("tables/SpecialCarPrefabTable.json");
  const TableReader vip = TableReader::FromAsset("tables/SubscribeCarPrefabTable.json");
  // Filled by collect from the three tables in turn and looked up by every later check that
  // follows a car id.
  std::map<int, CatalogEntry> catalog;
  std::set<std::string> names;
  std::map<int, int> ordinaryPerCategory;
  // Adds one table's cars to the catalog and the name set, and returns its row count for the
  // caller to check. Row i of each column describes the same car. The category column is a
  // parameter because the special-car table calls it CarType. When names and ids differ in number
  // it stops before pairing them and returns 0.
  const auto collect = [&](const TableReader& table, const char* categoryColumn) -> std::size_t {
    const Numbers ids = table.NumbersOf("Id");
    const Texts carNames = table.TextsOf("Name");
    const Numbers prices = table.NumbersOf("CarCost");
    const Numbers categories = table.NumbersOf(categoryColumn);
    EXPECT_EQ(carNames.size(), ids.size()) << table.path();
    if (carNames.size() != ids.size()) return 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // emplace keeps the entry already there and answers false, so an id used in two tables fails
      // here and stays with the table collected first.
      EXPECT_TRUE(
          catalog.emplace(static_cast<int>(ids[i]), CatalogEntry{prices[i], static_cast<int>(categories[i])})
              .second)
          << "id " << ids[i] << " twice, in " << table.path();
      EXPECT_FALSE(carNames[i].empty());
      EXPECT_TRUE(names.insert(carNames[i]).second) << "the name \"" << carNames[i] << "\" twice";
      EXPECT_GT(prices[i], 0) << carNames[i];
    }
    return ids.size();
  };
  collect(ordinary, "Category");
  // Only the ordinary cars are counted by category. operator[] starts a new category at 0, so
  // below a category without any car reads as 0 and fails the minimum of 12.
  for (double category : ordinary.NumbersOf("Category")) ++ordinaryPerCategory[static_cast<int>(category)];
  EXPECT_EQ(collect(special, "CarType"), 12u);
  EXPECT_EQ(collect(vip, "Category"), 12u);
  for (int category = 1; category <= GameTables::kAreas; ++category) {
    EXPECT_GE(ordinaryPerCategory[category], 12) << "ordinary models of type " << category;
  }

  // The two special-car tables agree row by row, as do the two VIP tables.
  const TableReader specialConfig = TableReader::FromAsset("tables/SpecialCarConfig.json");
  // Whole columns are compared, so the two tables must also list their cars in the same order.
  for (const char* column : {"Id", "Year", "CarCost", "Weight", "UnlockLevel", "CarType"}) {
    EXPECT_EQ(specialConfig.NumbersOf(column), special.NumbersOf(column)) << column;
  }
  for (const char* column : {"Name", "SourcePath"}) {
    EXPECT_EQ(specialConfig.TextsOf(column), special.TextsOf(column)) << column;
  }
  EXPECT_EQ(tables.specialCar.Id, special.NumbersOf("Id"));
  EXPECT_EQ(tables.subscribeCar.Id, vip.NumbersOf("Id"));
  EXPECT_EQ(tables.subscribeCar.ResetNum, vip.NumbersOf("ResetNum"));
  for (std::size_t i = 0; i < tables.subscribeCar.Id.size(); ++i) {
    const double id = tables.subscribeCar.Id[i];
    const double resets = tables.subscribeCar.ResetNum[i];
    EXPECT_TRUE(resets == 0 || resets == 1 || resets == 2 || resets == 3) << "VIP car " << id;
    // A VIP car joins the area its id range names, which must be its own category.
    const int area = id < 2000 ? 1 : static_cast<int>(id) / 1000;
    // An id such as 3000 is refused here although the division gives it area 3. Ids up to 1999
    // fall to area 1, and 2005 falls to area 2.
    EXPECT_NE(static_cast<int>(id) % 1000, 0) << "VIP car " << id << " lies in no area";
    EXPECT_EQ(area, catalog[static_cast<int>(id)].category) << "VIP car " << id;
  }
  // The first area's level is 0 at the start (salesmen 1, the rest 0, less 1), and it is unlocked.
  const SpecialCarConfig& specials = tables.specialCar;
  // One row must meet both conditions: type 1, and an unlock level that an area level of 0 already
  // reaches.
  bool qualifiesAtStart = false;
  for (std::size_t i = 0; i < specials.Id.size(); ++i) {
    if (specials.CarType[i] == 1 && specials.UnlockLevel[i] <= 0) qualifiesAtStart = true;
    EXPECT_GE(specials.CarType[i], 1);
    EXPECT_LE(specials.CarType[i], GameTables::kAreas);
    EXPECT_GT(specials.Weight[i], 0);
  }
  EXPECT_TRUE(qualifiesAtStart) << "no special car can come at the start";

  // The areas.
  const Numbers& stages = tables.areas[0].StageLevel;
  for (int k = 1; k <= GameTables::kAreas; ++k) {
    // The tables stand in table order, k - 1, while area.area is the area that a table feeds. The
    // checks on unlocking and on car categories therefore go by area.area, not by k.
    const AreaConfig& area = tables.areas[k - 1];
    SCOPED_TRACE("Area" + std::to_string(k) + "Config, which feeds area " + std::to_string(area.area));
    EXPECT_EQ(area.area, AreaOfTable(k));
    EXPECT_EQ(area.ParkingSpaceEffect, Counting(3, 10));
    EXPECT_EQ(area.StaffCountEffect, Counting(0, 10));
    EXPECT_EQ(area.ResetNum, Counting(0, 3));
    for (std::size_t level = 0; level < area.StaffValueEffect.size(); ++level) {
      // Five percent a level: level 7 gives 35 / 100.0 = 0.35. The product is a whole number and
      // only the division rounds, so the result is the double nearest to 0.35 and an exact
      // comparison works. Adding up 0.05 could differ in the last bit.
      EXPECT_EQ(area.StaffValueEffect[level], level * 5 / 100.0) << "level " << level;
    }
    for (double seconds : area.StaffSpeedEffect) EXPECT_GT(seconds, 0);
    // The first area is left out because it is unlocked from the start.
    if (area.area > 1) {
      EXPECT_GT(area.UnlockMoneyRequired[0], 0);
    }

    // Each cap can be reached, and with every upgrade at its top the next renovation (210, 260, 310 area
    // levels) and the last stage are in reach.
    ASSERT_EQ(area.PriceMaxLevl.size(), 4u);
    ASSERT_EQ(area.SpeedMaxLevl.size(), 4u);
    // Each figure is 16 below the renovation level: 210 - 16 = 194, 260 - 16 = 244 and 310 - 16 =
    // 294. The last-stage check below adds the same 16 openly. The index r is the number of resets
    // done, which also picks the cap.
    const double needed[] = {194, 244, 294};
    for (int r = 0; r < 3; ++r)
      EXPECT_GE(area.PriceMaxLevl[r] + area.SpeedMaxLevl[r], needed[r]) << "reset " << r;
    // The maximum is searched for, since the last row holds 0 and not the highest level.
    const double highestStage = *std::max_element(area.StageLevel.begin(), area.StageLevel.end());
    EXPECT_GE(area.PriceMaxLevl[3] + area.SpeedMaxLevl[3] + 16, highestStage);
    const double largestCap = std::max(*std::max_element(area.PriceMaxLevl.begin(), area.PriceMaxLevl.end()),
                                       *std::max_element(area.SpeedMaxLevl.begin(), area.SpeedMaxLevl.end()));
    // A level is itself the row index, counted from 0, so a cap of 150 needs rows 0 to 150, which
    // is 151 rows. Hence the size must exceed the cap, not just equal it.
    EXPECT_GT(area.StaffValueEffect.size(), largestCap);
    EXPECT_GT(area.StaffSpeedEffect.size(), largestCap);
    EXPECT_GT(area.StaffValuePrice.size(), largestCap);
    EXPECT_GT(area.StaffSpeedPrice.size(), largestCap);

    // Stages start at 0, rise past 310 and end in a 0 row, which the models and the shown car have too.
    EXPECT_EQ(area.StageLevel, stages) << "every area has the same stage levels";
    ASSERT_GE(area.StageLevel.size(), 3u);
    EXPECT_EQ(area.StageLevel.front(), 0);
    EXPECT_EQ(area.StageLevel.back(), 0);
    // The closing 0 row is left off, as it would break the rise. The size check above leaves at
    // least two values here.
    const Numbers rising(area.StageLevel.begin(), area.StageLevel.end() - 1);
    EXPECT_TRUE(StrictlyRising(rising));
    EXPECT_GT(rising.back(), 310);
    EXPECT_EQ(area.Type.size(), area.StageLevel.size());
    EXPECT_EQ(area.Show.size(), area.StageLevel.size());
    for (std::size_t row = 0; row < area.Type.size(); ++row) {
      const std::vector<int> ids = Ids(area.Type[row]);
      // The set counts different models: "5|5|7" has only two and fails. The closing 0 row must
      // name three as well.
      EXPECT_GE(std::set<int>(ids.begin(), ids.end()).size(), 3u)
          << "stage " << row << ": " << area.Type[row];
      for (std::size_t i = 0; i < ids.size(); ++i) {
        // Checked before the lookups below, because operator[] would quietly add an empty entry
        // for an unknown id.
        ASSERT_TRUE(catalog.contains(ids[i])) << "stage " << row << " names model " << ids[i];
        EXPECT_EQ(catalog[ids[i]].category, area.area) << "model " << ids[i];
        // From the second model on, each must cost more than the one before it, so a stage lists
        // its models from cheapest to dearest with no equal prices.
        if (i > 0) {
          EXPECT_GT(catalog[ids[i]].price, catalog[ids[i - 1]].price) << "stage " << row;
        }
      }
      EXPECT_TRUE(catalog.contains(static_cast<int>(area.Show[row]))) << "shown car of stage " << row;
    }
  }

  // The dearest car of the first area's first stage is affordable with the starting coins.
  const Object* walletTemplate = engine.LoadTemplate("DataManager");
  ASSERT_NE(walletTemplate, nullptr);
  double dearestFirstCar = 0;
  // These ids were all found in the catalog by the stage checks above, so the lookup adds no entry
  // with price 0.
  for (int id : Ids(tables.areas[0].Type[0])) dearestFirstCar = std::max(dearestFirstCar, catalog[id].price);
  EXPECT_GE(walletTemplate->Get<DataManager>()->initDCoins, dearestFirstCar);

  // Hire, build and unlock prices in row 0; every interval above 0; cost control below 100 percent.
  const ManagementConfig& m = tables.management;
  EXPECT_GT(m.HirePrice[0], 0);
  for (const Numbers* seconds : {&m.CarComeEffect, &m.CustomerComeEffect, &m.RecycleTimeEffect}) {
    for (double s : *seconds) EXPECT_GT(s, 0);
  }
  for (double percent : m.CostControlEffect) {
    EXPECT_GE(percent, 0);
    EXPECT_LT(percent, 100);
  }
  for (const BuildingConfig& building : tables.buildings) {
    for (double s : building.MachineSpeedEffect) EXPECT_GT(s, 0);
  }
  for (double s : tables.wharf.WharfSpeed) EXPECT_GT(s, 0);
  EXPECT_EQ(tables.wharf.WharfCount, Counting(1, 4));
  // s counts from 0 and the store's number is s + 1. Row 0 holds the price of building the store.
  for (int s = 0; s < BuildStoreConfig::kStores; ++s) {
    EXPECT_EQ(tables.buildStore.BuildStoreCost[s].size(), 2u) << "store " << s + 1 << " is built or not";
    EXPECT_GT(tables.buildStore.BuildStoreCost[s][0], 0);
    for (double period : tables.buildStore.StoreIncomeTiem[s]) EXPECT_GE(period, 1500) << "store " << s + 1;
  }

  // Cards 1 to 16 in their fixed order, each level needing at least one copy, each bonus below 100.
  const CardConfig& cards = tables.card;
  EXPECT_EQ(cards.CardID, Counting(1, 16));
  // Copies are listed for levels 0 to 3 and bonuses for levels 0 to 4. Every column needs one row
  // for each of the 16 cards.
  for (const Numbers* copies :
       {&cards.CardLevel0Num, &cards.CardLevel1Num, &cards.CardLevel2Num, &cards.CardLevel3Num}) {
    ASSERT_EQ(copies->size(), 16u);
    for (double n : *copies) EXPECT_GE(n, 1);
  }
  for (const Numbers* bonus :
       {&cards.CardLevel0Property, &cards.CardLevel1Property, &cards.CardLevel2Property,
        &cards.CardLevel3Property, &cards.CardLevel4Property}) {
    ASSERT_EQ(bonus->size(), 16u);
    for (double percent : *bonus) {
      EXPECT_GE(percent, 0);
      EXPECT_LT(percent, 100);
    }
  }

  // The rarity table names catalog models of its own type only.
  const CarTables rarity = CarRareRatesManager::FromCsv(ReadAsset("tables/CarRareRates.csv"));
  // One table for each car type, so t + 1 below is always a valid category.
  ASSERT_EQ(rarity.carRareRateTables.size(), static_cast<std::size_t>(GameTables::kAreas));
  for (std::size_t t = 0; t < rarity.carRareRateTables.size(); ++t) {
    for (const std::string& cell : rarity.carRareRateTables[t].carModelIds) {
      std::string ids = cell;
      // This table parts its ids with underscores. Turning "101_205" into "101|205" lets Ids read
      // it.
      std::replace(ids.begin(), ids.end(), '_', '|');
      // An id missing from the catalog gets an entry with category 0 here. No type is 0, so such
      // an id fails this check too.
      for (int id : Ids(ids)) EXPECT_EQ(catalog[id].category, static_cast<int>(t) + 1) << "rarity id " << id;
    }
  }
}

}  // namespace
}  // namespace tarnbury
