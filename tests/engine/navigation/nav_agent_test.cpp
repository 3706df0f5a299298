#include "engine/navigation/nav_agent.h"

#include <gtest/gtest.h>

#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr OrientedBox kBlock{{0, 1.5f, 0}, {3, 1.5f, 3}, kNoRotation};

// A 30 x 30 lot with a block in the middle, built from marked colliders as a scene would have it.
class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& ground = engine.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider>().SetSize({30, 1, 30});
    ground.Add<NavMeshStatic>().role = NavMeshStatic::Role::Ground;
    Object& block = engine.CreateObject("Block");
    block.transform().SetPosition(kBlock.center);
    block.Add<BoxCollider>().SetSize(2.f * kBlock.halfExtents);
    block.Add<NavMeshStatic>();
    ASSERT_TRUE(navigation.BuildFromScene());
  }

  NavAgent& Walker(Vec3 at) {
    Object& person = engine.CreateObject("Person");
    person.transform().SetPosition(at);
    auto& agent = person.Add<NavAgent>();
    agent.speed = 3;
    agent.acceleration = 6;
    return agent;
  }

  // Runs frames until the agent arrives, giving each position on the way to `visit`; the number of frames.
  template <class F>
  int WalkUntilArrived(NavAgent& agent, F&& visit, int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine.Step(kFrame);
      visit(agent.transform().position());
      if (agent.arrived()) return frame;
    }
    return limit + 1;
  }

  ManualClock clock;
  Engine engine{&clock};
  Navigation& navigation = engine.Service<Navigation>();
};

// Whether a point on the ground comes nearer the block than `margin`.
bool InsideBlock(Vec3 p, float margin) {
  const Vec2 outside =
      glm::max(glm::abs(Vec2{p.x, p.z}) - Vec2{kBlock.halfExtents.x, kBlock.halfExtents.z}, Vec2{0});
  return glm::length(outside) < margin;
}

TEST_F(NavAgentTest, WalksRoundTheBlockAndStopsShortOfTheDestination) {
  NavAgent& agent = Walker({-10, 0, 0.3f});
  agent.stoppingDistance = 1;
  engine.Step(kFrame);
  const Vec3 goal{10, 0, -0.3f};
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_TRUE(agent.pathComplete());
  EXPECT_GT(agent.remainingDistance(), 21.f);
  EXPECT_GE(agent.pathCorners().size(), 3u);

  float fastest = 0;
  Vec3 last = agent.transform().position();
  const int frames = WalkUntilArrived(agent, [&](Vec3 p) {
    ASSERT_FALSE(InsideBlock(p, agent.radius)) << p.x << ", " << p.z;
    fastest = std::max(fastest, glm::distance(p, last) / static_cast<float>(kFrame));
    last = p;
  });
  ASSERT_LE(frames, 600) << "never arrived";
  const Vec3 end = agent.transform().position();
  EXPECT_NEAR(glm::distance(Vec2{end.x, end.z}, Vec2{goal.x, goal.z}), agent.stoppingDistance, 0.05);
  EXPECT_LE(fastest, agent.speed * 1.01f);
  // Some 21 units at 3 a second, with time to speed up and brake.
  EXPECT_GT(frames * kFrame, 7.0);
  EXPECT_LT(frames * kFrame, 9.0);
  EXPECT_EQ(agent.velocity(), Vec3{0});
  EXPECT_NEAR(agent.remainingDistance(), agent.stoppingDistance, 0.05);
  // It faces the way it last walked: towards the goal, from the block's far corner.
  EXPECT_GT(glm::dot(agent.transform().forward(), Normalized(goal - end)), 0.9f);
}

TEST_F(NavAgentTest, SameInputsGiveTheSamePositions) {
  const auto run = [](int seedless) {
    ManualClock clock;
    Engine engine{&clock};
    Navigation& navigation = engine.Service<Navigation>();
    NavMeshSource source;
    source.AddGround({0, 0, 0}, {30, 30});
    source.AddObstacle(kBlock);
    EXPECT_TRUE(navigation.Build(source));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 5; ++i) {
      Object& person = engine.CreateObject("Person");
      person.transform().SetPosition({-10, 0, -4.f + 2 * i});
      agents.push_back(&person.Add<NavAgent>());
    }
    engine.Step(kFrame);
    for (int i = 0; i < 5; ++i) agents[i]->SetDestination({10, 0, 4.f - 2 * i + seedless});
    std::vector<Vec3> trace;
    for (int frame = 0; frame < 200; ++frame) {
      engine.Step(kFrame);
      for (NavAgent* agent : agents) trace.push_back(agent->transform().position());
    }
    return trace;
  };
  const auto first = run(0);
  EXPECT_EQ(run(0), first);
  EXPECT_NE(run(1), first);
}

TEST_F(NavAgentTest, StoppingWarpingAndOutsideMoves) {
  NavAgent& agent = Walker({-10, 0, -10});
  engine.Step(kFrame);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({100, 0, 100})) << "far off the surface";
  EXPECT_FALSE(agent.hasPath());

  ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  agent.isStopped = true;
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  const Vec3 held = agent.transform().position();
  engine.Step(kFrame);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  engine.Step(kFrame);
  EXPECT_GT(agent.transform().position().x, held.x);

  // Put elsewhere by the game, it finds a new way from there, the block being in the way of the old.
  agent.transform().SetPosition({-10, 0, 10});
  WalkUntilArrived(agent, [&](Vec3 p) { ASSERT_FALSE(InsideBlock(p, agent.radius)) << p.x << ", " << p.z; });
  EXPECT_TRUE(agent.arrived());
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3{10, 0, -10}), 0.2f);

  EXPECT_TRUE(agent.Warp({0, 0, 2}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(InsideBlock(agent.transform().position(), agent.radius * 0.99f));
  EXPECT_FALSE(agent.Warp({100, 0, 100}));

  // Switched off, it drops its path and is left alone.
  ASSERT_TRUE(agent.SetDestination({10, 0, 10}));
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.hasPath());
  const Vec3 parked = agent.transform().position();
  engine.Step(kFrame);
  EXPECT_EQ(agent.transform().position(), parked);
  EXPECT_EQ(navigation.agentCount(), 0);
  EXPECT_FALSE(agent.SetDestination({10, 0, 10}));
}

TEST_F(NavAgentTest, UnreachableDestinationEndsAtTheNearestPoint) {
  // A pen walled in by a second build, so that its inside is cut off.
  NavMeshSource source = Navigation::CollectScene(engine);
  source.AddObstacle({{12, 1, 9}, {3, 1, 0.25f}, kNoRotation});
  source.AddObstacle({{9, 1, 12}, {0.25f, 1, 3}, kNoRotation});
  NavAgent& agent = Walker({-10, 0, -10});
  engine.Step(kFrame);
  ASSERT_TRUE(navigation.Build(source));
  ASSERT_TRUE(agent.SetDestination({12, 0, 12}));
  EXPECT_FALSE(agent.pathComplete());
  WalkUntilArrived(agent, [](Vec3) {});
  EXPECT_TRUE(agent.arrived());
  EXPECT_GT(glm::distance(agent.transform().position(), Vec3{12, 0, 12}), 2.f);
}

}  // namespace
}  // namespace tarnbury
