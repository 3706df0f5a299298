/*
 * Registers a small class by name and then reads, writes and calls it through strings.
 * Registration happens once for the suite, and the tests reach it by looking up the type name or
 * by wrapping a live object. Refusals come back as false or an empty optional and leave the object
 * as it was.
 */
#include "engine/base/reflection.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

// Polymorphic, so the real type can be found through a base reference. It is never registered
// itself, which a later test relies on.
class Vehicle {
 public:
  virtual ~Vehicle() = default;
  float speed = 0;
  void Stop() { speed = 0; }
};

class Car : public Vehicle {
 public:
  std::string name = "Roadster";
  Vec3 position;
  int honks = 0;

  double price() const { return price_; }
  void SetPrice(double price) { price_ = price; }
  long long serial() const { return 77; }
  void Honk() { ++honks; }
  // Takes an argument and returns a value, so one call covers passing in both directions.
  int Paint(const Color& color) {
    paint_ = color;
    return honks;
  }
  Color paint() const { return paint_; }

 private:
  double price_ = 100;
  Color paint_;
};

class Reflection : public ::testing::Test {
 protected:
  // Pointers such as &Car::speed and &Car::Stop have the type of a Vehicle member, because they
  // are declared there; registration for Car has to accept them. A member given only a getter is
  // read-only.
  static void SetUpTestSuite() {
    Reflect<Car>("Car")
        .Member("speed", &Car::speed)
        .Member("name", &Car::name)
        .Member("position", &Car::position)
        .Member("price", &Car::price, &Car::SetPrice)
        .Member("serial", &Car::serial)
        .Member("paint", &Car::paint)
        .Method("Honk", &Car::Honk)
        .Method("Stop", &Car::Stop)
        .Method("Paint", &Car::Paint)
        .Method("Price", &Car::price);
  }
};

TEST_F(Reflection, ReadsAndWritesMembersByName) {
  Car car;
  // Qualified because the fixture's own name hides the engine's Reflection inside these tests.
  const ReflectedType* type = tarnbury::Reflection::Find("Car");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->Set(&car, "speed", 12.5f));
  // Must be a std::string: types have to match exactly, and a bare literal is a char pointer.
  EXPECT_TRUE(type->Set(&car, "name", std::string("Van")));
  EXPECT_TRUE(type->Set(&car, "position", Vec3{1, 2, 3}));
  EXPECT_TRUE(type->Set(&car, "price", 250.0));
  EXPECT_EQ(car.speed, 12.5f);
  EXPECT_EQ(car.name, "Van");
  EXPECT_EQ(car.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(car.price(), 250.0);
  EXPECT_EQ(type->Get(&car, "price"), ReflectValue{250.0});
  EXPECT_EQ(type->Get(&car, "serial"), ReflectValue{77LL});
  // Counts members only; the four methods are not included.
  EXPECT_EQ(type->memberNames().size(), 6u);
}

TEST_F(Reflection, CallsMethodsByName) {
  Car car;
  car.speed = 3;
  const ReflectedObject object = Reflected(car);
  ASSERT_TRUE(object);
  // A void method returns an empty value, which is not the same as nullopt, the sign of a refused
  // call.
  EXPECT_EQ(object.Invoke("Honk"), ReflectValue{});
  EXPECT_EQ(object.Invoke("Stop"), ReflectValue{}) << "a method of the base class";
  // Paint returns the honk count, 1 after the call above.
  EXPECT_EQ(object.Invoke("Paint", kBlack), ReflectValue{1});
  EXPECT_EQ(object.Invoke("Price"), ReflectValue{100.0});
  EXPECT_EQ(car.honks, 1);
  EXPECT_EQ(car.speed, 0);
  EXPECT_EQ(car.paint(), kBlack);
}

TEST_F(Reflection, FindsTheMostDerivedRegisteredType) {
  Car car;
  Vehicle& vehicle = car;
  // The static type is Vehicle, so only the run-time type can lead to Car.
  const ReflectedObject object = Reflected(vehicle);
  ASSERT_TRUE(object);
  EXPECT_EQ(object.type->name(), "Car");
  EXPECT_TRUE(object.Set("name", std::string("Pickup")));
  EXPECT_EQ(car.name, "Pickup");
}

TEST_F(Reflection, RefusesUnknownNamesAndWrongTypes) {
  Car car;
  const ReflectedObject object = Reflected(car);
  EXPECT_EQ(tarnbury::Reflection::Find("Truck"), nullptr);
  // Nothing is registered for a plain Vehicle, so the wrapper tests false.
  EXPECT_FALSE(Reflected(*std::make_unique<Vehicle>()));
  EXPECT_EQ(object.Get("colour"), std::nullopt);
  EXPECT_FALSE(object.Set("colour", kWhite));
  EXPECT_FALSE(object.Set("speed", 12.5)) << "a double is not a float";
  EXPECT_FALSE(object.Set("serial", 5LL)) << "read-only";
  EXPECT_FALSE(object.Set("price", 1)) << "an int is not a double";
  EXPECT_EQ(object.Invoke("Fly"), std::nullopt);
  EXPECT_EQ(object.Invoke("Paint"), std::nullopt) << "argument missing";
  EXPECT_EQ(object.Invoke("Paint", 3), std::nullopt) << "argument of the wrong type";
  EXPECT_EQ(object.Invoke("Honk", 3), std::nullopt) << "argument surplus";
  // The refused calls must have changed nothing.
  EXPECT_EQ(car.speed, 0);
  EXPECT_EQ(car.price(), 100);
  EXPECT_EQ(car.honks, 0);
}

}  // namespace
}  // namespace tarnbury
