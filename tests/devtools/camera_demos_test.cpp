// The camera and spawner demos: targets wrap at both ends, the move buttons play on every character, the
// following camera can be held with F, the leader's followers gather round it, and the commander's
// soldiers walk to a circle round the spot tapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/demo_scenes/camera_demos.h"
#include "devtools/demo_scenes/commander_demo.h"
#include "devtools/driver/driver.h"
#include "engine/motion/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Plays three demo scenes through driver commands and, between runs, reads the live components for
// what the screen does not tell. Nothing moves until a run command lets time pass, so each tap or
// key is followed by a run before its effect is checked. The component references belong to the
// driver's session and hold only while that driver lives.
class CameraDemosTest : public TempFolderTest {
 protected:
  CameraDemosTest() : TempFolderTest("tarnbury-camera-demos") {}

  static void Tap(Driver& driver, std::string_view text) {
    const json screen = driver.Execute("screen");
    for (const json& button : screen["buttons"]) {
      if (button["text"].get<std::string>() != text) continue;
      driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
      return;
    }
    // FAIL returns from this helper alone: the test that called it records the failure and goes
    // on.
    FAIL() << "no button " << text;
  }
};

TEST_F(CameraDemosTest, TargetsWrapAtBothEndsAndTheMovesPlayOnEveryCharacter) {
  Driver driver({.dataDir = folder, .scene = "CameraDemo"});
  driver.Execute("run 1");
  CameraLogic& logic = *driver.session().engine().FindByType<CameraLogic>();
  ASSERT_EQ(logic.m_targets.size(), 3u);
  // The demo starts on the middle target, index 1. The tap moves to 2, E wraps from 2 to 0, and Q
  // wraps back from 0 to 2.
  EXPECT_EQ(logic.m_currentTarget->name(), "Character2");
  Tap(driver, "Next character (E)");
  driver.Execute("run 0.2");
  EXPECT_EQ(logic.m_currentIndex, 2);
  driver.Execute("key e");
  driver.Execute("run 0.2");
  EXPECT_EQ(logic.m_currentIndex, 0);
  driver.Execute("key q");
  driver.Execute("run 0.2");
  EXPECT_EQ(logic.m_currentIndex, 2);
  EXPECT_EQ(logic.m_currentTarget->name(), "Character3");

  // At 0.3 seconds the wave is still playing; 2 seconds later it has ended and each animator is
  // back in Idle by itself.
  Tap(driver, "Wave");
  driver.Execute("run 0.3");
  for (Animator* animator : driver.session().engine().FindAllByType<Animator>())
    EXPECT_EQ(animator->currentStateName(), "Wave") << animator->object().name();
  driver.Execute("run 2");
  for (Animator* animator : driver.session().engine().FindAllByType<Animator>())
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(CameraDemosTest, FollowersGatherRoundTheLeaderAndFHoldsTheCamera) {
  Driver driver({.dataDir = folder, .scene = "LeaderDemo"});
  driver.Execute("run 10");
  General& leader = *driver.session().engine().FindByType<General>();
  EXPECT_EQ(leader.count(), 6);

  driver.session().engine().Service<Input>().SetAxis("Horizontal", 1);
  // The keys of the demo write the axes every frame, so the test holds the key instead.
  driver.Inject(KeyEvent{"d", true});
  // The key counts as held until the event with false is injected, so the leader is still at full
  // speed when this second ends.
  driver.Execute("run 1");
  EXPECT_NEAR(leader.velocity().x, leader.moveSpeed, 1e-3);
  driver.Inject(KeyEvent{"d", false});
  // These 4 seconds let the leader come to a full stop and the followers catch up, so distances
  // are measured to a resting place.
  driver.Execute("run 4");
  EXPECT_EQ(leader.velocity(), Vec2{0});
  const Vec3 at = leader.object().transform().position();
  EXPECT_GT(at.x, 5);
  for (const Sidekick* follower : driver.session().engine().FindAllByType<Sidekick>())
    EXPECT_LT(glm::distance(follower->object().transform().position(), at), 3);

  const CameraController& camera = *driver.session().engine().FindByType<CameraController>();
  EXPECT_TRUE(camera.following);
  // The camera reference stays valid across runs, so the same object is seen to follow before the
  // key and to hold after it.
  driver.Execute("key f");
  driver.Execute("run 0.2");
  EXPECT_FALSE(camera.following);
}

TEST_F(CameraDemosTest, ATapSendsTheCommanderAndItsSoldiersFormACircleThere) {
  Driver driver({.dataDir = folder, .scene = "CommanderDemo"});
  driver.Execute("run 5");
  Player& commander = *driver.session().engine().FindByType<Player>();
  // An assertion, because the loop at the end would pass without checking anything if the list
  // were empty.
  ASSERT_EQ(commander.soldiers.size(), 8u);
  driver.Execute("tap 400 700");
  driver.Execute("run 6");
  ASSERT_TRUE(commander.hit);
  const Vec3 spot = commander.agent->destination();
  EXPECT_LT(glm::distance(commander.object().transform().position(), spot), 0.5f);
  // Measured from the world's origin, so a tap that resolved to a spot near the middle of the
  // scene does not pass.
  EXPECT_GT(glm::length(spot), 3);
  for (const Ref<Soldier>& soldier : commander.soldiers) {
    // Taken from the spot and not from the commander, who may have stopped up to half a unit away
    // from it.
    const float away = glm::distance(soldier->object().transform().position(), spot);
    EXPECT_NEAR(away, commander.circleFormer->radius, 0.6f);
  }
}

}  // namespace
}  // namespace tarnbury
