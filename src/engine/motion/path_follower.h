// Moves its object along a path at constant speed, facing along it, and tells listeners as each waypoint is
// reached. Cars, ships and buses drive this way.
#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/motion/path.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tarnbury {

enum class PathLoop {
  None,
  // From the last waypoint on to the first again: round a closed path, or back to the start of an open one.
  Restart,
  // Back and forth; waypoints are reached in reverse order on the way back.
  PingPong,
};

enum class PathFacing { None, Yaw, YawAndPitch };

struct FollowOptions {
  // Drive in a straight line from where the object stands to the path's first waypoint, instead of jumping
  // there. The drive is no waypoint: the first waypoint is still number 0, reached at the end of it.
  bool travelToStart = false;
  // Units per second; 0 keeps the follower's `speed`.
  float speed = 0;
  PathLoop loop = PathLoop::None;
};

class PathFollower : public Component {
 public:
  float speed = 10;
  PathFacing facing = PathFacing::Yaw;

  // Starts along the registered path of that name; false, changing nothing, when there is none.
  bool Follow(std::string_view pathName, FollowOptions options = {});
  void Follow(std::shared_ptr<const Path> path, FollowOptions options = {});
  // A path made now from points.
  void Follow(std::vector<Vec3> points, PathShape shape, FollowOptions options = {});
  // Leaves the path where the object stands.
  void Stop();
  // Holds the movement; the movement's pause listeners hear of it.
  void Pause();
  void Resume();

  bool moving() const { return moving_; }
  bool paused() const { return paused_; }
  bool travellingToStart() const { return moving_ && approaching_; }
  const Path* path() const { return path_.get(); }
  // The last waypoint reached on the current path, or -1.
  int waypoint() const { return reached_; }
  // How far along the path, and the same as a fraction of its length; 0 during the drive to its start.
  float distance() const { return distance_; }
  float progress() const;

  // The listeners of one waypoint, by its number on whatever path is followed. They stay until cleared; a
  // listener may clear them and follow another path.
  Event<>& OnWaypoint(int index);
  // The listeners of the last waypoint of whatever path is followed.
  Event<>& OnLastWaypoint() { return lastWaypoint_; }
  void ClearWaypointListeners();
  // The current movement's pause listeners; each new Follow starts with none.
  Event<>& OnPaused() { return pauseListeners_; }

 protected:
  void Update() override;

 private:
  void Begin(std::shared_ptr<const Path> path, FollowOptions options);
  // Moves `step` units on; false when a listener started another movement or stopped this one.
  bool Advance(float step);
  bool Reach(int index);
  void Face(Vec3 direction);
  float WaypointDistance(int index) const;

  std::shared_ptr<const Path> path_;
  PathLoop loop_ = PathLoop::None;
  bool moving_ = false;
  bool paused_ = false;
  bool approaching_ = false;
  bool startPending_ = false;
  bool reversed_ = false;
  float distance_ = 0;
  int reached_ = -1;
  // The next waypoint to reach, in the direction of travel.
  int next_ = 0;
  int hint_ = 0;
  int facedSegment_ = -1;
  // Counts movements, so that a step can tell that a listener began a new one.
  unsigned movement_ = 0;
  std::deque<Event<>> waypoints_;
  Event<> lastWaypoint_;
  Event<> pauseListeners_;
};

}  // namespace tarnbury
