/*
 * Drives a car along paths by stepping a real Engine in fixed frames, then checks where it stands,
 * which way it faces and which listeners were called. Follow starts a movement from a list of
 * points, a shared Path or a name looked up in the Paths service, and the movement advances during
 * engine.Step. Listeners append to a shared log, so one string comparison checks both which
 * waypoints were reached and in what order.
 */
#include "engine/motion/path_follower.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/motion/paths.h"

namespace tarnbury {
namespace {

// An eighth of a second is exact in binary, so frame times add up without rounding. At speed 8 a
// frame covers 1 unit.
constexpr double kFrame = 0.125;

class PathFollowerTest : public testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  Vec3 Position() const { return car.transform().position(); }
  // Logs "name:index" as each waypoint of `count` is reached.
  void Listen(const std::string& name, int count) {
    for (int i = 0; i < count; ++i) {
      // The name and index are copied into the listener because it runs in later frames, after
      // Listen has returned.
      follower.OnWaypoint(i).Subscribe([this, name, i] { log += name + ":" + std::to_string(i) + " "; });
    }
  }

  ManualClock clock;
  // The engine takes the clock's address and the references below are bound from the engine, so
  // these members must stay in this order.
  Engine engine{&clock};
  Paths& paths = engine.Service<Paths>();
  Object& car = engine.CreateObject("Car");
  PathFollower& follower = car.Add<PathFollower>();
  std::string log;
};

TEST_F(PathFollowerTest, SpeedIsConstantAcrossUnevenWaypointSpacing) {
  // Waypoints 1, 0.5 and 6.5 units apart, on a smooth curve: every frame covers speed x frame time.
  follower.speed = 4;
  follower.Follow({{0, 0, 0}, {1, 0, 0.05f}, {1.5f, 0, 0.1f}, {8, 0, 1.5f}}, PathShape::Smooth);
  Frames(1);
  float last = follower.distance();
  // With the first frame this makes 13 frames of 4 * 0.125 = 0.5, or 6.5 units. The path is over 8
  // long, so its end cuts no frame short.
  for (int i = 0; i < 12; ++i) {
    const Vec3 before = Position();
    Frames(1);
    EXPECT_NEAR(follower.distance() - last, 0.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(before, Position()), 0.5f, 0.01f);  // a chord of a gentle curve
    last = follower.distance();
  }
}

TEST_F(PathFollowerTest, FacesAlongThePath) {
  paths.Add("Ramp", Path({{0, 0, 0}, {10, 0, 0}, {10, 10, 10}}));
  follower.Follow("Ramp", {.speed = 8});
  Frames(1);
  EXPECT_LT(glm::distance(car.transform().forward(), kRight), 1e-4f);
  // Twelve units in all: 10 along x, then 2 up the ramp, whose ground direction is +z.
  Frames(11);
  // Climbing, the yaw follows the path and the nose stays level.
  EXPECT_LT(glm::distance(car.transform().forward(), kForward), 1e-4f);
  follower.facing = PathFacing::YawAndPitch;
  follower.Follow("Ramp");
  Frames(12);
  EXPECT_LT(glm::distance(car.transform().forward(), glm::normalize(Vec3{0, 1, 1})), 1e-4f);
}

TEST_F(PathFollowerTest, WaypointListenersFireInOrderAndMayStartAnotherPath) {
  paths.Add("Entrance", Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  paths.Add("Bay", Path({{2, 0, 5}, {2, 0, 6}, {2, 0, 8}}));
  follower.speed = 8;  // a unit a frame
  Listen("entrance", 3);
  // This listener clears the list it is being called from and starts a new movement, so the
  // follower must cope with both in the middle of a step. The expected log has no second "last"
  // after the bay, so clearing drops this listener too.
  follower.OnLastWaypoint().Subscribe([&] {
    log += "last ";
    // Arrived: forget this path's listeners and drive on to the next, as a bought car does.
    follower.ClearWaypointListeners();
    Listen("bay", 3);
    EXPECT_TRUE(follower.Follow("Bay", {.travelToStart = true}));
  });
  follower.Follow("Entrance");
  Frames(4);  // 2 units along the entrance, then 2 of the 5 to the bay's start
  EXPECT_EQ(log, "entrance:0 entrance:1 entrance:2 last ");
  EXPECT_TRUE(follower.travellingToStart());
  // No waypoint of the bay has been reached during the approach, hence -1 rather than 0.
  EXPECT_EQ(follower.waypoint(), -1);
  EXPECT_EQ(Position(), (Vec3{2, 0, 2}));
  Frames(3);
  EXPECT_EQ(log, "entrance:0 entrance:1 entrance:2 last bay:0 ");
  Frames(3);
  EXPECT_EQ(log, "entrance:0 entrance:1 entrance:2 last bay:0 bay:1 bay:2 ");
  EXPECT_FALSE(follower.moving());
  EXPECT_EQ(Position(), (Vec3{2, 0, 8}));
  EXPECT_EQ(follower.progress(), 1);
}

TEST_F(PathFollowerTest, ManyWaypointsPassedInOneFrameAreEachReachedStandingOnThem) {
  follower.Follow({{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {5, 0, 0}}, PathShape::Straight,
                  {.speed = 8});
  std::vector<float> seen;
  // Subscribing after Follow still catches waypoint 0, because it is reported in the next step and
  // not inside Follow.
  for (int i = 0; i < 5; ++i) follower.OnWaypoint(i).Subscribe([&] { seen.push_back(Position().x); });
  Frames(1);
  // The frame ends at x = 1, yet the listeners see 0, 0.1, 0.2 and 0.3: the car is placed on the
  // waypoint before its listener is called. Waypoint 4, at x = 5, is still ahead.
  EXPECT_EQ(seen, (std::vector<float>{0, 0.1f, 0.2f, 0.3f}));
  EXPECT_FLOAT_EQ(Position().x, 1);
}

TEST_F(PathFollowerTest, LoopsRoundAndBackAndForth) {
  const Path square({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, PathShape::Straight, true);
  follower.Follow(std::make_shared<const Path>(square), {.speed = 20, .loop = PathLoop::Restart});
  Listen("", 4);
  Frames(5);  // 12.5 units: round the 8 unit square once, and half way again
  EXPECT_EQ(log, ":0 :1 :2 :3 :0 :1 :2 ");
  EXPECT_TRUE(follower.moving());
  // 12.5 - 8 = 4.5 units into the second lap, which is 0.5 past the corner at (2, 0, 2).
  EXPECT_LT(glm::distance(Position(), {1.5f, 0, 2}), 1e-4f);

  log.clear();
  follower.Follow({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, PathShape::Straight,
                  {.speed = 8, .loop = PathLoop::PingPong});
  Frames(3);
  // The listeners from the square are still subscribed after a second Follow. Three units on a 2
  // unit path end at x = 1 on the way back, and the turn reports waypoint 2 once.
  EXPECT_EQ(log, ":0 :1 :2 :1 ");
  EXPECT_LT(glm::distance(car.transform().forward(), -kRight), 1e-4f);
  Frames(1);
  EXPECT_EQ(log, ":0 :1 :2 :1 :0 ");
}

TEST_F(PathFollowerTest, PauseTellsTheMovementsListenersAndHolds) {
  int pauses = 0;
  follower.Follow({{0, 0, 0}, {10, 0, 0}}, PathShape::Straight, {.speed = 8});
  // Subscribed after Follow, since starting a movement drops the pause listeners.
  follower.OnPaused().Subscribe([&] { ++pauses; });
  Frames(1);
  follower.Pause();
  // Pausing while already paused tells nobody, so the count stays at 1.
  follower.Pause();
  Frames(4);
  EXPECT_EQ(pauses, 1);
  EXPECT_FLOAT_EQ(Position().x, 1);
  follower.Resume();
  Frames(1);
  EXPECT_FLOAT_EQ(Position().x, 2);
  EXPECT_FLOAT_EQ(follower.progress(), 0.2f);
  // A new movement starts without the old one's pause listeners.
  follower.Follow({{0, 0, 0}, {10, 0, 0}}, PathShape::Straight);
  follower.Pause();
  EXPECT_EQ(pauses, 1);
}

TEST_F(PathFollowerTest, PathsFromSceneObjectsAreFoundByName) {
  Object& path = engine.CreateObject("LeavePath");
  for (float x : {0.f, 3.f, 6.f}) path.AddChild("Waypoint").transform().SetPosition({x, 0, 1});
  path.Add<WaypointPath>();
  EXPECT_FALSE(follower.Follow("NoSuchPath"));
  ASSERT_TRUE(follower.Follow("LeavePath", {.speed = 24}));
  // 24 * 0.125 = 3 units a frame, so two frames end exactly on the last child at x = 6.
  Frames(2);
  EXPECT_EQ(Position(), (Vec3{6, 0, 1}));
  DestroyImmediate(path);
  EXPECT_EQ(paths.Find("LeavePath"), nullptr);
}

}  // namespace
}  // namespace tarnbury
