// Reading and writing global properties by name as JSON values.
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/properties/global_lookup.h"
#include "core/properties/persistent_property.h"

namespace tarnbury {
namespace {

using GlobalLookupTest = testing::CoreTest;

// Each property is made under its name before the lookup, and the locals stay at hand to check
// that a write by name reaches the same object.
TEST_F(GlobalLookupTest, ReadsAndWritesTheFourNumberKinds) {
  auto flag = MakeProperty<BoolPersistentProperty>(std::string("musicButtonIsOpen"), true, true);
  auto count = MakeProperty<IntPersistentProperty>(std::string("Diamonds"), 3, true);
  auto speed = MakeProperty<FloatObservableProperty>(1.5f, "Speed", true);
  auto coins = MakeProperty<DoublePersistentProperty>(std::string("DCoins"), 0.25, true);

  EXPECT_EQ(GetGlobalProperty("musicButtonIsOpen"), nlohmann::json(true));
  EXPECT_EQ(GetGlobalProperty("Diamonds"), nlohmann::json(3));
  EXPECT_EQ(GetGlobalProperty("Speed"), nlohmann::json(1.5));
  EXPECT_EQ(GetGlobalProperty("DCoins"), nlohmann::json(0.25));
  // An unknown name yields no value at all, which differs from a JSON null.
  EXPECT_EQ(GetGlobalProperty("Nothing"), std::nullopt);

  EXPECT_TRUE(SetGlobalProperty("musicButtonIsOpen", false));
  EXPECT_TRUE(SetGlobalProperty("Diamonds", 40));
  EXPECT_TRUE(SetGlobalProperty("DCoins", 1e12));
  // A whole number is accepted for a float property and read back as 2.0.
  EXPECT_TRUE(SetGlobalProperty("Speed", 2));
  EXPECT_FALSE(flag->Value());
  EXPECT_EQ(count->Value(), 40);
  EXPECT_EQ(coins->Value(), 1e12);
  EXPECT_EQ(speed->Value(), 2.0f);
}

TEST_F(GlobalLookupTest, RefusesWhatDoesNotFitAndChangesNothing) {
  auto flag = MakeProperty<BoolPersistentProperty>(std::string("NoAds"), false, true);
  auto count = MakeProperty<IntPersistentProperty>(std::string("Diamonds"), 3, true);
  // An int takes neither a fraction nor a number above 2147483647, and text is not parsed even
  // when it holds digits.
  EXPECT_FALSE(SetGlobalProperty("Diamonds", 2.5));
  EXPECT_FALSE(SetGlobalProperty("Diamonds", 1e10));
  EXPECT_FALSE(SetGlobalProperty("Diamonds", "7"));
  // A bool takes the number 1 as true but refuses 2, so `flag` ends true through the last write
  // alone.
  EXPECT_FALSE(SetGlobalProperty("NoAds", 2));
  EXPECT_FALSE(SetGlobalProperty("Nothing", 1));
  EXPECT_TRUE(SetGlobalProperty("NoAds", 1));
  EXPECT_EQ(count->Value(), 3);
  EXPECT_TRUE(flag->Value());
}

}  // namespace
}  // namespace tarnbury
