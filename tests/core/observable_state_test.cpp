/*
 * Checks how a state folds its modifiers over a base value and when it tells its listeners. The
 * base and the folded value have separate observers, and a write to the base tells its own
 * observers first. Modifiers are shared objects, so removing one needs the pointer that was added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/core_reset.h"
#include "core/properties/observable_state.h"

namespace tarnbury {
namespace {

using ::testing::ElementsAre;
using Type = StateModifier::Type;

// One fold over a base of 10; the name is printed when the case fails.
struct FoldCase {
  const char* name;
  std::vector<StateModifier> modifiers;
  float expected;
};

TEST(ObservableStates, FoldTheModifiersInOrderOfTheirOrder) {
  // Percentages are summed before they apply: 10 * (1 + 0.5 + 0.25) + 5 is 22.5. In the third case
  // the order 3 puts the constant first, (10 + 5) * 1.5 = 22.5; the other way round would give 20.
  const std::vector<FoldCase> cases = {
      {"percentages add up before a constant",
       {{Type::PercentAdd, 0.5f}, {Type::PercentAdd, 0.25f}, {Type::Add, 5}},
       22.5f},
      {"a multiplier goes first", {{Type::PercentAdd, 0.5f}, {Type::PercentMul, 1}}, 30},
      {"a constant of higher order goes first", {{Type::Add, 5, 3}, {Type::PercentAdd, 0.5f, 1}}, 22.5f},
      {"no modifiers", {}, 10},
  };
  for (const FoldCase& c : cases) {
    auto state = MakeProperty<FloatObservableState>(10.f);
    auto doubled = MakeProperty<DoubleObservableState>(10.0);
    for (const StateModifier& m : c.modifiers) {
      state->AddModifier(std::make_shared<StateModifier>(m));
      doubled->AddModifier(std::make_shared<StateModifier>(m));
    }
    EXPECT_FLOAT_EQ(state->FinalValue(), c.expected) << c.name;
    EXPECT_DOUBLE_EQ(doubled->FinalValue(), c.expected) << c.name;
  }
}

TEST(ObservableStates, TellTheValueFirstThenTheFinalValueAndOnlyRealChanges) {
  auto state = MakeProperty<FloatObservableState>(10.f);
  std::vector<std::string> heard;
  state->AddObserver([&](float v) { heard.push_back(fmt::format("value {}", v)); });
  state->AddFinalValueObserver([&](float v) { heard.push_back(fmt::format("final {}", v)); });
  state->RemoveAllModifiers();
  auto half = std::make_shared<StateModifier>(Type::PercentAdd, 0.5f);
  state->AddModifier(half);
  state->SetValue(20);
  // Adding 0 leaves the final value at 30, so nobody is told.
  state->AddModifier(std::make_shared<StateModifier>(Type::Add, 0));
  // This object was never added, so nothing is removed.
  state->RemoveModifier(std::make_shared<StateModifier>(Type::Add, 1));
  state->RemoveModifier(half);
  EXPECT_THAT(heard, ElementsAre("final 15", "value 20", "final 30", "final 20"));
}

TEST(ObservableStates, ANaNBaseFiresTheFinalValueEveryTime) {
  // NaN differs from itself, so each fold looks like a change, even when the modifiers leave the
  // value alone.
  auto state = MakeProperty<FloatObservableState>(std::nanf(""));
  int fired = 0;
  state->AddFinalValueObserver([&](float) { ++fired; });
  state->AddModifier(std::make_shared<StateModifier>(Type::Add, 0));
  state->RemoveAllModifiers();
  EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace tarnbury
