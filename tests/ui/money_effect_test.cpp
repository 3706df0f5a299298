#include "ui/indicators/money_effect.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using MoneyEffectTest = testing::UiTest;

// Every sale shows a burst: a pool of two must serve any number of sales, one burst after another.
TEST_F(MoneyEffectTest, ABurstGoesBackToItsPoolOnceItHasFaded) {
  MoneyEffectSpawner::ShowAt({1, 2, 3});  // no pool yet: nothing, and no fault

  Object& root = engine.CreateObject("MoneyEffectSpawner");
  auto& pool = root.Add<MoneyEffectSpawner>();
  pool.maxSize = 2;
  Object& prefab = root.AddChild("MoneyEffect");
  prefab.SetActive(false);
  prefab.Add<MoneyEffect>().lifetime = 1;
  pool.prefab = prefab;
  Run(0.1);

  auto shown = [&] {
    int active = 0;
    for (Object* child : root.children()) active += child->activeSelf() ? 1 : 0;
    return active;
  };
  for (int sale = 0; sale < 6; ++sale) {
    MoneyEffectSpawner::ShowAt({static_cast<float>(sale), 6, 0});
    EXPECT_EQ(shown(), 1) << sale;
    Run(1.2);
    EXPECT_EQ(shown(), 0) << sale;
  }
  MoneyEffectSpawner::ShowAt({0, 6, 0});
  MoneyEffectSpawner::ShowAt({0, 6, 0});
  MoneyEffectSpawner::ShowAt({0, 6, 0});
  EXPECT_EQ(shown(), 2) << "a full pool shows no more at once";
}

}  // namespace
}  // namespace tarnbury
