/*
 * Checks access to members by name through the reflection registry. A small class is registered
 * during static initialisation, before the tests run. One test reads, writes and calls it through
 * an instance and counts the logged misses; the other looks its members up by kind on the
 * registered type.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "util/ext/object_extension.h"
#include "util/ext/type_extension.h"

namespace tarnbury {
namespace {

struct Showroom {
  virtual ~Showroom() = default;
  int cars = 3;
  int floors() const { return 2; }
  int Sell(int count) { return cars -= count; }
};

// The variable exists only so that its initialiser runs; nothing reads the value.
[[maybe_unused]] const bool showroomRegistered = [] {
  Reflect<Showroom>("Showroom")
      .Member("cars", &Showroom::cars)
      .Member("floors", &Showroom::floors)
      .Method("Sell", &Showroom::Sell);
  return true;
}();

TEST(ObjectExtensionTest, ReadsWritesAndCallsByNameAndLogsEveryMiss) {
  Showroom showroom;
  EXPECT_EQ(ObjectExtension::GetFieldValue<int>(showroom, "cars"), 3);
  ObjectExtension::SetFieldValue(showroom, "cars", 5);
  EXPECT_EQ(showroom.cars, 5);
  // The previous write left 5 cars, so selling 2 returns 3.
  EXPECT_EQ(ObjectExtension::Invoke<int>(showroom, "Sell", ReflectValue{2}), 3);

  LogCapture log;
  // A miss logs an error and returns the type's default value: 0 here, an empty string further
  // down.
  EXPECT_EQ(ObjectExtension::GetFieldValue<int>(showroom, "vans"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "Cannot find field 'vans' in 'Showroom' class"), 1);
  ObjectExtension::SetPropertyValue(showroom, "floors", 4);
  EXPECT_EQ(log.Count(LogLevel::Error, "Property 'floors' is not writable!"), 1);
  EXPECT_EQ(ObjectExtension::Invoke<int>(showroom, "Close"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "Cannot find method 'Close' in 'Showroom' class"), 1);
  EXPECT_EQ(ObjectExtension::GetPropertyValue<std::string>(showroom, "floors"), "");
  // The fourth line comes from asking for the integer property as a string, so a wrong type is
  // logged as well.
  EXPECT_EQ(log.lines.size(), 4u);
}

// A data member is a field and a getter a property, never the other way; a method is found by its name, and
// with an argument type only when its argument is of that type.
TEST(TypeExtensionTest, FindsFieldsPropertiesAndMethodsOfTheirKindByName) {
  const ReflectedType* showroom = Reflection::Find("Showroom");
  // Ends the test if registration failed, as the lookups below depend on this type.
  ASSERT_NE(showroom, nullptr);
  EXPECT_TRUE(TypeExtension::GetFieldEx(showroom, "cars"));
  EXPECT_FALSE(TypeExtension::GetFieldEx(showroom, "floors"));
  EXPECT_TRUE(TypeExtension::GetPropertyEx(showroom, "floors"));
  EXPECT_FALSE(TypeExtension::GetPropertyEx(showroom, "cars"));
  EXPECT_EQ(TypeExtension::GetMethodEx(showroom, "Sell").name, "Sell");
  EXPECT_TRUE(TypeExtension::GetMethodEx(showroom, "Sell", typeid(int)));
  EXPECT_FALSE(TypeExtension::GetMethodEx(showroom, "Sell", typeid(float)));
  EXPECT_FALSE(TypeExtension::GetMethodEx(showroom, "Close"));
  // A null type counts as a miss, so the result of a failed Find can be passed straight on.
  EXPECT_FALSE(TypeExtension::GetFieldEx(nullptr, "cars"));
}

}  // namespace
}  // namespace tarnbury
