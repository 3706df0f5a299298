// The lot's unlock props as skills rise: fences change look, flower beds appear, building sites clear away;
// a standing car's body keeps still; and smoke puffs go back to their pool.
#include "sim/scene/yard_scenery.h"

#include <gtest/gtest.h>

#include "core/core_reset.h"
#include "core/properties/typed_properties.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

class UnlockProps : public ::testing::Test {
 protected:
  void SetUp() override {
    // The keys are global: each test starts with none.
    ResetCoreState();
    // Both levels exist at 0 before any prop is built, so the first engine step already finds them
    // under their keys.
    for (const char* key : {"KeyA", "KeyB"}) {
      levels.push_back(MakeProperty<DoubleObservableProperty>(0.0, key, true));
    }
    Object& root = engine.CreateObject("Props");
    // The order of the keys ties everything together: KeyA goes with the first bed, site and
    // obstacle, KeyB with the second.
    root.Add<ApperanceUnlock>().observerKeys = {"KeyA", "KeyB"};
    Object& fence = root.AddChild("Fence");
    fence.Add<FenceUnlock>();
    // There is one look more than there are keys: Look0 shows while nothing is unlocked, then each
    // unlock moves one look on.
    for (int i = 0; i < 3; ++i) fences.push_back(&fence.AddChild("Look" + std::to_string(i)));
    Object& beds = root.AddChild("Beds");
    beds.Add<Parterre>();
    for (int i = 0; i < 2; ++i) flowers.push_back(&beds.AddChild("Bed" + std::to_string(i)));
    Object& sites = root.AddChild("Sites");
    sites.Add<UnbuiltAreaManager>();
    for (int i = 0; i < 2; ++i) {
      Object& site = sites.AddChild("Site" + std::to_string(i));
      // The obstacle is a child of its site, so it disappears with the site whatever its own flag
      // says. The tests read activeSelf, which is that own flag.
      obstacles.push_back(&site.AddChild("Obstacle"));
      site.Add<UnbuiltArea>().obstacle = *obstacles.back();
      // The local reference `sites` hides the member vector here, hence the `this->`.
      this->sites.push_back(&site);
    }
    engine.Step(kFrame);
  }
  void TearDown() override { ResetCoreState(); }
  void Run(double seconds) {
    // Time passes in whole frames, so a run may overshoot the asked time by up to about a frame.
    for (double t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
  }

  Engine engine;
  std::vector<std::shared_ptr<DoubleObservableProperty>> levels;
  // Plain pointers to objects the engine holds, in creation order, so an index matches the number
  // in the object's name.
  std::vector<Object*> fences, flowers, sites, obstacles;
};

TEST_F(UnlockProps, AFreshGameShowsTheFirstFenceEverySiteAndOnlyTheFirstObstacle) {
  EXPECT_TRUE(fences[0]->activeSelf());
  EXPECT_FALSE(fences[1]->activeSelf());
  EXPECT_FALSE(fences[2]->activeSelf());
  for (Object* bed : flowers) EXPECT_FALSE(bed->activeSelf());
  for (Object* site : sites) EXPECT_TRUE(site->activeSelf());
  EXPECT_TRUE(obstacles[0]->activeSelf());
  EXPECT_FALSE(obstacles[1]->activeSelf());
}

TEST_F(UnlockProps, EachUnlockMovesTheFenceOnShowsItsBedAndClearsItsSiteAfterAPause) {
  // No frame is stepped before the checks below: the fence and the flower bed must change within
  // SetValue itself. Only the site waits for time to pass.
  levels[0]->SetValue(1);
  EXPECT_TRUE(fences[1]->activeSelf());
  EXPECT_FALSE(fences[0]->activeSelf());
  EXPECT_TRUE(flowers[0]->activeSelf());
  EXPECT_FALSE(flowers[1]->activeSelf());
  Run(2);
  EXPECT_TRUE(sites[0]->activeSelf()) << "the site stands a little longer";
  // This makes about 2.7 seconds since the unlock. The site still stood at 2, so its pause must
  // end between the two.
  Run(0.7);
  EXPECT_FALSE(sites[0]->activeSelf());
  EXPECT_TRUE(obstacles[1]->activeSelf()) << "the barrier moves to the next area";

  levels[1]->SetValue(1);
  EXPECT_TRUE(fences[2]->activeSelf());
  EXPECT_FALSE(fences[1]->activeSelf());
  EXPECT_TRUE(flowers[1]->activeSelf());
}

TEST(CarShake, AStandingCarKeepsItsBodyStillAndADrivingOneSwellsWithinItsLimits) {
  Engine engine;
  Object& car = engine.CreateObject("Car");
  Object& body = car.AddChild("Body");
  auto& shake = car.Add<CarShakeAnim>();
  engine.Step(kFrame);
  // Starts at the resting scale. The limits in the loop would also hold for a body that never
  // moves, so the peak is kept and checked at the end.
  float highest = 1;
  for (int i = 0; i < 30; ++i) {
    engine.Step(kFrame);
    EXPECT_EQ(body.transform().localScale(), shake.shakeOffScale);
  }
  shake.carShakeState = 1;
  // The sign on z has to survive the swelling: z is checked in every frame while y changes.
  shake.SetZ(-1);
  for (int i = 0; i < 30; ++i) {
    engine.Step(kFrame);
    const Vec3 scale = body.transform().localScale();
    EXPECT_FLOAT_EQ(scale.z, -1) << "mirrored for backing out";
    EXPECT_GE(scale.y, 1 - 1e-5f);
    EXPECT_LE(scale.y, 1.05f + 1e-5f);
    highest = std::max(highest, scale.y);
  }
  EXPECT_GT(highest, 1.03f);
}

// A lot makes a puff for every customer and salesman who appears: puffs that stayed out would pile up for
// the whole game.
TEST(SmokePuffs, APuffGoesBackToItsPoolAndTheNextOneReusesIt) {
  Engine engine;
  Object& smoke = engine.CreateObject("SmokePool");
  auto& pool = smoke.Add<SpawnSomkeEffectPool>();
  Object& prefab = smoke.AddChild("Puff");
  prefab.SetActive(false);
  // Half a second of life against the 30 frames, one second, stepped after each puff, so each is
  // over well before the next is made.
  prefab.Add<SmokePuff>().lifetime = 0.5f;
  pool.prefab = prefab;
  engine.Step(kFrame);

  pool.CreateAt({3, 0, 4});
  ASSERT_EQ(smoke.GetAllInChildren<SmokePuff>().size(), 1u);
  // The reference is used again after the puff has ended, which works because a finished puff is
  // switched off rather than destroyed.
  Object& puff = smoke.GetAllInChildren<SmokePuff>().front()->object();
  EXPECT_EQ(puff.transform().position(), (Vec3{3, 0, 4}));
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  EXPECT_FALSE(puff.activeSelf());

  // Puffs made one after another, each gone before the next, never take more than the one.
  for (int n = 0; n < 5; ++n) {
    pool.CreateAt({0, 0, 0});
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  }
  // A puff waiting in the pool is inactive, so the inactive ones must be counted too, or leftovers
  // would go unnoticed.
  EXPECT_EQ(smoke.GetAllInChildren<SmokePuff>(/*includeInactive=*/true).size(), 1u);
}

}  // namespace
}  // namespace tarnbury
