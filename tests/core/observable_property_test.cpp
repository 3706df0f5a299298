/*
 * Pins how observable properties tell their listeners, how named ones are found through the
 * registry, and which values count as equal. A write first compares, then stores, then tells the
 * listeners in the order they were added, so an equal write ends before anyone hears it. The
 * registry is state shared by the whole process, which is why the property tests run in a fixture
 * that resets it. The hash tests need no such reset, since they only ask comparers for numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/core_reset.h"
#include "core/properties/typed_properties.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

using ::testing::ElementsAre;

// Resets on both sides of each test: a name left registered, such as "Gold", would turn the next
// registration into a duplicate and change what the lookups return.
class Properties : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
};

TEST_F(Properties, ChangesReachListenersInOrderAndEqualWritesReachNobody) {
  auto coins = MakeProperty<IntObservableProperty>(5, "Coins", true);
  std::vector<std::string> heard;
  coins->AddObserver([&](int v) { heard.push_back(fmt::format("a{}", v)); });
  coins->AddObserver([&](int v) { heard.push_back(fmt::format("b{}", v)); });
  coins->SetValue(5);
  // The result tells whether the name was found, not whether the value changed: writing 5 over 5
  // still gives true.
  EXPECT_TRUE(IntObservableProperty::SetValue("Coins", 5));
  coins->SetValue(7);
  EXPECT_THAT(heard, ElementsAre("a7", "b7"));
  EXPECT_EQ(*coins, 7);
}

// A listener that writes the property it hears is told depth first; the outer round then goes on with its
// own, older value.
TEST_F(Properties, AWriteFromAListenerIsToldBeforeTheOuterRoundGoesOn) {
  auto level = MakeProperty<IntObservableProperty>();
  std::vector<std::string> heard;
  level->AddObserver([&](int v) {
    heard.push_back(fmt::format("first{}", v));
    // The check on 1 ends the recursion: the nested call hears 2 and writes nothing.
    if (v == 1) level->SetValue(2);
  });
  level->AddObserver([&](int v) { heard.push_back(fmt::format("second{}", v)); });
  level->SetValue(1);
  // The second listener hears 2 before 1, so the last value it was told is not the one stored. A
  // listener that needs the current value has to read the property.
  EXPECT_THAT(heard, ElementsAre("first1", "first2", "second2", "second1"));
  EXPECT_EQ(level->Value(), 2);
}

TEST_F(Properties, AThrowingListenerLeavesTheValueStoredAndStopsTheRound) {
  auto gems = MakeProperty<IntObservableProperty>();
  int later = 0;
  gems->AddObserver([](int) { throw std::runtime_error("listener failed"); });
  gems->AddObserver([&](int) { ++later; });
  EXPECT_THROW(gems->SetValue(3), std::runtime_error);
  EXPECT_EQ(gems->Value(), 3);
  EXPECT_EQ(later, 0);
  // The 3 was stored before the throw, so writing it again is an equal write: the later listener
  // is not told on a second try either.
  gems->SetValue(3);
  EXPECT_EQ(later, 0);
}

TEST_F(Properties, TheRegistryKeepsTheFirstOfANameAndOneRegistryPerType) {
  LogCapture log;
  // An unknown name is answered, not raised: null, the type's zero, or false.
  EXPECT_EQ(IntObservableProperty::GetGlobal("Gold"), nullptr);
  EXPECT_EQ(IntObservableProperty::GetValue("Gold"), 0);
  EXPECT_FALSE(IntObservableProperty::SetValue("Gold", 1));
  EXPECT_FALSE(IntObservableProperty::RemoveAllObservers("Gold"));

  auto first = MakeProperty<IntObservableProperty>(1, "Gold", true);
  auto second = MakeProperty<IntObservableProperty>(2, "Gold", true);
  auto other = MakeProperty<DoubleObservableProperty>(3.5, "Gold", true);
  // Two later makers use the name but only one warning comes, because the double goes into a
  // registry of its own.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Duplicated global observable property: Gold"), 1);
  EXPECT_EQ(IntObservableProperty::GetGlobal("Gold"), first);
  EXPECT_EQ(DoubleObservableProperty::GetValue("Gold"), 3.5);
  // The duplicate still works as a property; it is just not the one the name leads to, so its 9
  // leaves the first at 1.
  second->SetValue(9);
  EXPECT_EQ(first->Value(), 1);
  EXPECT_FALSE(IntObservableProperty::IsRegistered(""));

  // A second key for the same property reaches the same listeners.
  int heard = 0;
  first->AddObserver([&](int) { ++heard; });
  EXPECT_TRUE(IntObservableProperty::Register("Bullion", first));
  IntObservableProperty::SetValue("Bullion", 4);
  IntObservableProperty::SetValue("Gold", 5);
  EXPECT_EQ(heard, 2);

  // Unregistering forgets the names, not the property.
  IntObservableProperty::UnregisterAll();
  EXPECT_FALSE(IntObservableProperty::IsRegistered("Gold"));
  first->SetValue(6);
  EXPECT_EQ(heard, 3);
}

struct Counter : Component {
  int heard = 0;
  void Hear(const int&) { ++heard; }
};

TEST_F(Properties, MethodListenersAreKnownByTheirPairAndEndWithTheirOwner) {
  ManualClock clock;
  Engine engine(&clock);
  auto value = MakeProperty<IntObservableProperty>(0, "Score", true);
  Object& holder = engine.CreateObject("Holder");
  auto& counter = holder.Add<Counter>();
  // The same pair is added twice, once on the property and once by name, and both are kept: one
  // write raises the count by two.
  value->AddObserver(&counter, &Counter::Hear);
  EXPECT_TRUE(IntObservableProperty::AddObserver("Score", &counter, &Counter::Hear));
  value->SetValue(1);
  EXPECT_EQ(counter.heard, 2);
  // Takes away one of the two equal entries, so the next write moves the count from 2 to 3.
  value->RemoveObserver(&counter, &Counter::Hear);
  value->SetValue(2);
  EXPECT_EQ(counter.heard, 3);

  int owned = 0;
  // Passing an owner ties a lambda to that object's life, as the method listener is tied to its
  // component.
  value->AddObserver(&holder, [&](int) { ++owned; });
  // The counter belongs to the holder, so it must not be read after this; only the local count is.
  DestroyImmediate(holder);
  value->SetValue(3);
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(value->observerCount(), 0);
}

TEST_F(Properties, EqualityFollowsTheValueKind) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto position = MakeProperty<Vector3ObservableProperty>(Vec3{nan, 0, 0});
  auto box = MakeProperty<BoundsObservableProperty>(Bounds{{nan, 0, 0}, {1, 1, 1}});
  auto zero = MakeProperty<FloatObservableProperty>(0.f);
  auto tint = MakeProperty<Color32ObservableProperty>(Color32{1, 2, 3, 4});
  auto when = MakeProperty<DateTimeObservableProperty>(DateTime::FromTicks(100, DateTimeKind::Utc));
  int changes = 0;
  // Runs once. It gives the listeners a pointer to the count that they can copy.
  for (auto* listeners : {&changes}) {
    position->AddObserver([listeners](const Vec3&) { ++*listeners; });
    box->AddObserver([listeners](const Bounds&) { ++*listeners; });
    zero->AddObserver([listeners](float) { ++*listeners; });
    tint->AddObserver([listeners](const Color32&) { ++*listeners; });
    when->AddObserver([listeners](const DateTime&) { ++*listeners; });
  }
  position->SetValue({nan, 0, 0});                                // NaN equals NaN: no change
  zero->SetValue(-0.f);                                           // -0 equals 0: no change
  when->SetValue(DateTime::FromTicks(100, DateTimeKind::Local));  // same ticks: no change
  EXPECT_EQ(changes, 0);
  box->SetValue({{nan, 0, 0}, {1, 1, 1}});  // a box's NaN equals nothing: a change
  box->SetValue({{nan, 0, 0}, {1, 1, 1}});
  tint->SetValue({1, 2, 3, 5});  // alpha alone is a change
  // Two writes of the box and one of the tint.
  EXPECT_EQ(changes, 3);
}

TEST(Comparers, HashesAreReproducedExactly) {
  // The bits of 1.0f, 0x3F800000, read as an integer.
  EXPECT_EQ(Vector2EqualityComparer().GetHashCode({1, 0}), 1065353216);
  // The second part is shifted left by two before it is mixed in: 0x3F800000 becomes 0xFE000000,
  // which is negative as a signed 32-bit number.
  EXPECT_EQ(Vector2EqualityComparer().GetHashCode({0, 1}), -33554432);
  // The third part is shifted right by two with its sign kept: 0xBF800000 becomes 0xEFE00000. An
  // unsigned shift would give another number, here and for the -4 below.
  EXPECT_EQ(Vector3EqualityComparer().GetHashCode({0, 0, -1}), -270532608);
  EXPECT_EQ(Vector3IntEqualityComparer().GetHashCode({0, 0, -4}), -1);
  // 1 xor (2 shifted left by two) is 1 xor 8, which is 9.
  EXPECT_EQ(Vector2IntEqualityComparer().GetHashCode({1, 2}), 9);
  EXPECT_EQ(Color32EqualityComparer().GetHashCode({1, 2, 3, 4}), 1);
  // Values that compare equal must hash alike, so -0 gives the hash of 0.
  EXPECT_EQ(Vector2EqualityComparer().GetHashCode({-0.f, 0}), 0);
  // NaN hashes as 0x7F800000, without the extra bit a quiet NaN carries.
  EXPECT_EQ(Vector3EqualityComparer().GetHashCode({std::nanf(""), 0, 0}), 2139095040);
  const RectEqualityComparer rects;
  EXPECT_FALSE(rects.Equals({1, 2, 3, 4}, {1, 2, 3, 5}));
  EXPECT_TRUE(rects.Equals({1, 2, 3, 4}, {1, 2, 3, 4}));
}

}  // namespace
}  // namespace tarnbury
