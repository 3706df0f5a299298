/*
 * Checks how pools hand out, copy and take back items, and how spawners draw on them over time.
 * The tests build a holder object with pools or items as its children, then step the engine by
 * hand in fixed frames and look at counts, logs and identities. Spawners and the named pool
 * manager are filled in on an inactive holder, and switching the holder on starts them with their
 * settings in place.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "util/pool/pool_manager.h"
#include "util/pool/zor_pool.h"
#include "util/pool/zor_spawner.h"
#include "util/random_source.h"

namespace tarnbury {
namespace {

// A quarter is exact in binary, so sums of frames meet delays such as 0.5 and 1 without rounding.
constexpr double kFrame = 0.25;

class Coin : public Component {};
class CoinPool : public ZorPool<Coin, CoinPool> {};
class CoinSpawner : public ZorSpawner<Coin, CoinSpawner> {};
class Groups : public ZorTransformPools<Groups> {};
class Sequence : public ZorSequenceSpawner<Coin, Sequence> {};
class Places : public ZorRandomPositionSpawner<Coin, Places> {};
class Buses : public SamplePool::PoolManager<Buses> {};

// The clock is declared before the engine that gets its address, so it is built first and
// destroyed last.
class PoolsTest : public ::testing::Test {
 protected:
  ManualClock clock;
  Engine engine{&clock};

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Clock and engine move by the same amount; the clock goes first so that the step sees the
      // new time.
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
  // A pool object with `children` item children, all active.
  template <class P>
  P& MakePool(const char* name, int children) {
    Object& holder = engine.CreateObject(name);
    for (int i = 0; i < children; ++i) holder.AddChild("Coin").Add<Coin>();
    // The pool component is added last, when its items already hang below it.
    return holder.Add<P>();
  }
};

TEST_F(PoolsTest, APoolReusesFreeItemsAndCopiesItsTemplateUpToItsSize) {
  auto& pool = MakePool<CoinPool>("Coins", 1);
  // An inactive item counts as free. The first Create takes this one, and the next two copy it
  // until three children reach maxSize.
  pool.object().child(0)->SetActive(false);
  pool.maxSize = 3;
  Coin* first = pool.Create();
  Coin* second = pool.Create();
  Coin* third = pool.Create();
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(second->object().name(), "Coin");
  EXPECT_EQ(pool.object().childCount(), 3);
  // All three are in use and the pool is full, so there is nothing to give.
  EXPECT_EQ(pool.Create(), nullptr);
  pool.Recycle(second);
  EXPECT_FALSE(second->object().activeSelf());
  // The recycled item itself comes back, switched on again, rather than a copy.
  EXPECT_EQ(pool.Create(), second);
  EXPECT_TRUE(second->object().activeSelf());
  pool.RecycleAll();
  EXPECT_EQ(TransformExtension::FindFirstActiveChild(pool.object()), nullptr);
  // Asked before the second CoinPool below exists, since the instance is shared by the whole
  // class.
  EXPECT_EQ(CoinPool::instance(), &pool);

  // Nothing to copy and nothing free: none, and no crash.
  auto& empty = MakePool<CoinPool>("Empty", 0);
  EXPECT_EQ(empty.Create(), nullptr);
  // All three items are free at this point, yet a pool whose own object is inactive hands out
  // none.
  pool.object().SetActive(false);
  EXPECT_EQ(pool.Create(), nullptr);
}

TEST_F(PoolsTest, RandomPoolsFollowTheirChances) {
  // A fixed seed makes the 4000 draws the same in every run.
  GameRandom().Seed(5);
  Object& holder = engine.CreateObject("Groups");
  const float chances[] = {1, 0, 3};
  for (float chance : chances) holder.AddChild("Pool").Add<ZorTransformPool>().chance = chance;
  auto& groups = holder.Add<Groups>();
  std::map<ZorTransformPool*, int> picks;
  for (int i = 0; i < 4000; ++i) ++picks[groups.randomPool()];
  // Asked with count, because the index operator would insert the missing pool into the map.
  EXPECT_EQ(picks.count(groups.GetPool(1)), 0u);
  // The chances are weights with sum 4, so weight 1 should get 4000 / 4 = 1000 picks. The spread
  // is about 27, which leaves 120 a wide margin.
  EXPECT_NEAR(picks[groups.GetPool(0)], 1000, 120);
  EXPECT_EQ(groups.GetPool(7), nullptr);
  EXPECT_EQ(groups.GetPool("Missing"), nullptr);
}

TEST_F(PoolsTest, ASpawnerTicksAfterItsDelayAndThenEveryInterval) {
  // Delay 1 s and interval 0.5 s at quarter-second frames: the frame that spawns adds no time.
  Object& holder = engine.CreateObject("Spawner");
  // Inactive until delay and interval are set, so the spawner does not start with its default
  // values.
  holder.SetActive(false);
  holder.AddChild("Coin").Add<Coin>();
  auto& spawner = holder.Add<CoinSpawner>();
  spawner.delay = 1;
  spawner.interval = 0.5;
  holder.SetActive(true);
  std::vector<int> spawnFrames;
  for (int frame = 1; frame <= 12; ++frame) {
    const int before = spawner.count();
    if (frame == 9) spawner.paused = true;
    if (frame == 12) spawner.paused = false;
    Run(1);
    if (spawner.count() > before) spawnFrames.push_back(frame);
  }
  // Frame 11 fell due while paused and was refused; clearing the flag spawns in the next frame.
  EXPECT_EQ(spawnFrames, (std::vector<int>{5, 8, 12}));
}

TEST_F(PoolsTest, ASequenceSpawnerTakesItsPoolsInTurn) {
  Object& holder = engine.CreateObject("Sequence");
  holder.SetActive(false);
  for (int i = 0; i < 3; ++i) {
    Object& pool = holder.AddChild("Pool" + std::to_string(i));
    pool.AddChild("Coin").Add<Coin>();
    pool.Add<ZorTransformPool>();
  }
  auto& spawner = holder.Add<Sequence>();
  // Without an interval each frame spawns once, so four frames give four names.
  spawner.interval = 0;
  std::vector<std::string> pools;
  // Subscribed before the holder is switched on, so that the first spawn is recorded too.
  spawner.onSpawn.Subscribe([&](Coin* coin) { pools.push_back(coin->object().parent()->name()); });
  holder.SetActive(true);
  Run(4);
  // The turn moves on before a pool is taken: the first coin comes from Pool1, and after Pool2 it
  // wraps round to Pool0.
  EXPECT_EQ(pools, (std::vector<std::string>{"Pool1", "Pool2", "Pool0", "Pool1"}));
}

TEST_F(PoolsTest, APositionSpawnerNeedsRoomAndTakesTheFrontOfItsFreePoints) {
  const auto make = [&](int maxCount) -> Places& {
    Object& holder = engine.CreateObject("Places");
    holder.SetActive(false);
    Object& pool = holder.AddChild("Pool");
    pool.AddChild("Coin").Add<Coin>();
    pool.Add<ZorTransformPool>();
    Object& points = holder.AddChild("Positions");
    // Each point's x is its index, so a position tells which point it came from.
    for (int i = 0; i < 6; ++i) points.AddChild("Point").transform().SetLocalPosition({float(i), 0, 0});
    auto& spawner = holder.Add<Places>();
    spawner.maxCount = maxCount;
    holder.SetActive(true);
    return spawner;
  };
  LogCapture log;
  // Six points allow at most 6 - 2 = 4 coins; with 5 the spawner warns and does not run.
  Places& tooMany = make(5);
  Run(1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "maxCount must between 0 and positions.childCount - 2"), 1);
  EXPECT_FALSE(tooMany.running);

  Places& spawner = make(4);
  Run(1);
  ASSERT_EQ(spawner.count(), 1);
  // (6 - 4) / 2 = 1: always the first free point.
  EXPECT_EQ(spawner.freePositions().front(), (Vec3{1, 0, 0}));
}

TEST_F(PoolsTest, NamedPoolsHandOutInStackOrderAndWarnOnMisuse) {
  Object& bus = engine.CreateObject("Bus");
  bus.SetActive(false);
  Object& holder = engine.CreateObject("Buses");
  holder.SetActive(false);
  auto& manager = holder.Add<Buses>();
  // Entries give name, template, starting size and whether that size is fixed. The two entries
  // named red, at indices 0 and 2, provoke the error below.
  manager.poolInfo = {{"red", &bus, 2, true}, {"blue", &bus, 0, false}, {"red", &bus, 2, true}};
  LogCapture log;
  // The log capture must already exist here, because switching the holder on is what checks the
  // names.
  holder.SetActive(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "Pool 0 & 2 have the same name. Assign different names."), 1);
  EXPECT_EQ(Buses::instance, &manager);

  SamplePool::PoolObject* a = manager.GetObjectFromPool("red", {1, 2, 3}, kNoRotation);
  SamplePool::PoolObject* b = manager.GetObjectFromPool("red", {}, kNoRotation);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(a->object().name(), "Bus(Clone)");
  // Red holds two objects, not four: the second entry of that name added none.
  EXPECT_EQ(manager.GetObjectFromPool("red", {}, kNoRotation), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No object available & cannot grow pool: red"), 1);
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "No object available in pool. Consider setting fixedSize to false.: red"),
      1);

  manager.ReturnObjectToPool(a->object());
  manager.ReturnObjectToPool(b->object());
  // The second return of b only warns. Had it been stacked again, both requests below would give
  // b.
  manager.ReturnObjectToPool(b->object());
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      " is already in pool. Why are you trying to return it again? Check usage."),
            1);
  // b was returned last and so comes out first.
  EXPECT_EQ(manager.GetObjectFromPool("red", {}, kNoRotation), b);
  EXPECT_EQ(manager.GetObjectFromPool("red", {}, kNoRotation), a);

  // Blue starts empty but may grow, so it makes its first object on demand.
  EXPECT_NE(manager.GetObjectFromPool("blue", {}, kNoRotation), nullptr);
  EXPECT_EQ(manager.PoolMap().at("blue").poolSize(), 1);
  EXPECT_EQ(manager.GetObjectFromPool("green", {}, kNoRotation), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Invalid pool name specified: green"), 1);
  // The template itself did not come out of a pool, so it cannot be returned to one.
  manager.ReturnObjectToPool(bus);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Specified object is not a pooled instance: Bus"), 1);
}

}  // namespace
}  // namespace tarnbury
