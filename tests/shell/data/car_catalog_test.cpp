// The car catalog and the rarity table: lookups, reset-scaled prices, duplicates and the CSV form.
#include <gtest/gtest.h>

#include "core/resource_manager.h"
#include "engine/render/test_device.h"
#include "engine/render/texture.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/car_rare_rates_manager.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

// Starts the whole game before each test, so the catalog has read its tables by the time a test
// asks it anything. A null catalog fails the assertion in SetUp, and GoogleTest then skips the
// test body instead of dereferencing it.
class CarCatalogTest : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    catalog = CarPrefabManager::instance();
    ASSERT_NE(catalog, nullptr);
  }
  CarPrefabManager* catalog = nullptr;
};

TEST_F(CarCatalogTest, AnswersForEveryShippedModel) {
  EXPECT_EQ(catalog->GetCarName(1001), "Turnip Wagon");
  EXPECT_EQ(catalog->GetCarPrice(1001), 100);
  EXPECT_EQ(catalog->GetPrefabPath(1001), "CarPrefabs/Truck01");
  EXPECT_EQ(catalog->GetPrefabPath("Trucks_1001"), "CarPrefabs/Truck01");
  EXPECT_GT(catalog->GetCarDimension5(6012), catalog->GetCarDimension5(6001));
  // Ordinary, then special, then VIP cars.
  const std::vector<int>& trucks = catalog->idByCategories.at(1);
  // The fixed positions pin the order of the groups: 1101, a special car, stands at index 12,
  // after the ordinary ones, and the VIP car 1202 closes the list.
  ASSERT_EQ(trucks.size(), 16u);
  EXPECT_EQ(trucks.front(), 1001);
  EXPECT_EQ(trucks[12], 1101);
  EXPECT_EQ(trucks.back(), 1202);
  EXPECT_TRUE(catalog->isVipCar(1201));
  EXPECT_TRUE(catalog->isVipCarResetNum0(1201));
  EXPECT_FALSE(catalog->isVipCarResetNum0(1202));
  EXPECT_FALSE(catalog->isVipCar(1101));

  LogCapture log;
  EXPECT_EQ(catalog->GetCarPrice(99), CarPrefabManager::kUnknownPrice);
  EXPECT_EQ(catalog->GetPrefabPath(99), "");
  EXPECT_EQ(catalog->GetCarIcon(99), nullptr);
  EXPECT_EQ(catalog->GetPrefabPath("Trucks_99"), "");
  EXPECT_EQ(catalog->GetPrefabPath("Trucks"), "");
  // The five failed lookups above log one error between them, yet each still returns its own
  // fallback: the unknown price, an empty path or a null icon.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Each icon is a texture: a model's is drawn when something first shows it, then the same one is given.
class CarCatalogIconTest : public CarCatalogTest {
 protected:
  // The render device is requested before the game starts, since icons are textures and the tests
  // in this class have them drawn.
  void SetUp() override {
    testing::TestDevice();
    CarCatalogTest::SetUp();
  }
};

TEST_F(CarCatalogIconTest, IsDrawnOnTheFirstAskAndKept) {
  const auto drawn = [] { return ResourceManager::instance()->assets.contains("CarIcons/Truck01"); };
  EXPECT_FALSE(drawn());
  const std::shared_ptr<const Texture> icon = catalog->GetCarIcon(1001);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->size(), Vec2i(160, 160));
  EXPECT_TRUE(drawn());
  // Compares the pointers, not the pixels: a second drawing of the same icon would fail here.
  EXPECT_EQ(catalog->GetCarIcon(1001), icon);
  EXPECT_NE(catalog->GetCarIcon(1002), icon);
}

TEST_F(CarCatalogTest, PricesDoublePerResetOfTheirArea) {
  // Both prices are read while the area has no resets, which makes them the base for the factors
  // below.
  const double first = catalog->GetCarPrice(3001), second = catalog->GetCarPrice(3002);
  DoubleObservableProperty::SetValue("ResetNumArea3", 2);
  // Two resets double the price twice, so each one is 2 * 2 = 4 times its base. With -1 as the
  // area no reset count applies and the base prices come back.
  EXPECT_EQ(catalog->GetPrices("3001|3002", 3), (std::vector<double>{4 * first, 4 * second}));
  EXPECT_EQ(catalog->GetPrices("3001|3002", -1), (std::vector<double>{first, second}));
  // A VIP bucket starts with a bar.
  EXPECT_EQ(catalog->GetPrices("|3001", 1), (std::vector<double>{first}));
}

TEST_F(CarCatalogTest, ALaterRowWithAKnownIdIsSkipped) {
  // Id 1001 already exists in the shipped tables and 1999 does not, so one row must be skipped and
  // the other kept.
  ShipTable("Twins.json", R"({"Id": [1001, 1999], "Name": ["Twin", "Fresh"], "Year": [1990, 1991],
    "SourcePath": ["Twin", "Fresh"], "CarCost": [5, 6], "CarType": [1, 1], "Star": [1, 1], "Dimension1": [1, 1],
    "Dimension2": [1, 1], "Dimension3": [1, 1], "Dimension4": [1, 1], "Dimension5": [1, 1]})");
  Object& object = engine.CreateObject("SecondCatalog");
  object.SetActive(false);
  auto& second = object.Add<CarPrefabManager>();
  second.specialCarTablePath = "tables/Twins.json";
  // Only the first catalog is the manager; a second one is set up by hand as a fresh start would be.
  LogCapture log;
  // Empties the slot that still holds the fixture's catalog, so the second one can become the
  // manager when it wakes. This has to happen before the object is activated.
  detail::InstanceSlot<CarPrefabManager>().Reset();
  object.SetActive(true);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Duplicate id:1001"), 1);
  EXPECT_EQ(second.GetCarName(1001), "Turnip Wagon");
  EXPECT_EQ(second.GetCarName(1999), "Fresh");
}

TEST(CarRarity, ReadsCellsAndWritesTheSameForm) {
  // The input has a trailing comma in its header and one CRLF line end. Neither survives: the
  // empty header makes no third column, and the text written back uses plain line feeds. The cell
  // "_12_15_" keeps its outer underscores.
  const CarTables tables = CarRareRatesManager::FromCsv("Level,Trucks,Suv,\r\n1,_12_15_,7\r\n2,3_4,8\n");
  EXPECT_EQ(tables.rareLevels, (std::vector<int>{1, 2}));
  ASSERT_EQ(tables.carRareRateTables.size(), 2u);
  EXPECT_EQ(tables.carRareRateTables[0].carModelName, "Trucks");
  EXPECT_EQ(CarRareRatesManager::ToCsv(tables), "Level,Trucks,Suv\n1,_12_15_,7\n2,3_4,8\n");
  EXPECT_THROW(CarRareRatesManager::FromCsv("Level,Trucks\n1,2\n2\n"), FatalError) << "a missing cell";
  EXPECT_THROW(CarRareRatesManager::FromCsv("Level,Trucks\none,2\n"), FatalError);
}

TEST_F(CarCatalogTest, RarityLevelsUnlockTypesAndTheirModels) {
  CarRareRatesManager* rarity = CarRareRatesManager::instance();
  ASSERT_NE(rarity, nullptr);
  EXPECT_EQ(rarity->GetPossibleModelIds("Trucks", 1), (std::vector<int>{1001, 1002, 1003, 1004}));
  EXPECT_TRUE(rarity->GetPossibleModelIds("Trucks", 7).empty());
  // No type has a level yet, so there is nothing to draw from and the answer is an empty string.
  EXPECT_EQ(rarity->GetRandomType(), "");
  // Setting the level is enough to update the list of unlocked types; no other call is needed.
  // Going back to 0 below removes the type again.
  rarity->carRareLevels.at("Suv")->SetValue(2);
  EXPECT_EQ(rarity->currentUnlockedCarType, (std::vector<std::string>{"Suv"}));
  const std::string drawn = rarity->GetRandomType();
  // The draw is random, so each of the four models of level 2 is accepted. The result joins type
  // and id without the underscore that GetPrefabPath takes.
  EXPECT_TRUE(drawn == "Suv3005" || drawn == "Suv3006" || drawn == "Suv3007" || drawn == "Suv3008") << drawn;
  rarity->carRareLevels.at("Suv")->SetValue(0);
  EXPECT_TRUE(rarity->currentUnlockedCarType.empty());
}

}  // namespace
}  // namespace tarnbury
