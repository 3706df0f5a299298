#include "engine/motion/path_follower.h"

#include "engine/motion/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

constexpr float kFlat = 1e-6f;
constexpr float kShortestLoop = 1e-3f;

}  // namespace

bool PathFollower::Follow(std::string_view pathName, FollowOptions options) {
  std::shared_ptr<const Path> path = engine().Service<Paths>().Find(pathName);
  if (!path) return false;
  Begin(std::move(path), options);
  return true;
}

void PathFollower::Follow(std::shared_ptr<const Path> path, FollowOptions options) {
  if (!path) return Stop();
  Begin(std::move(path), options);
}

void PathFollower::Follow(std::vector<Vec3> points, PathShape shape, FollowOptions options) {
  Begin(std::make_shared<const Path>(std::move(points), shape), options);
}

void PathFollower::Begin(std::shared_ptr<const Path> path, FollowOptions options) {
  ++movement_;
  path_ = std::move(path);
  loop_ = options.loop;
  if (options.speed > 0) speed = options.speed;
  moving_ = path_->waypointCount() > 0;
  paused_ = false;
  reversed_ = false;
  distance_ = 0;
  reached_ = -1;
  next_ = 0;
  hint_ = 0;
  facedSegment_ = -1;
  pauseListeners_.Clear();
  approaching_ = options.travelToStart && moving_;
  // Jumping, the object is on the start at once; waypoint 0 is reached, like every waypoint, in a frame.
  startPending_ = !approaching_ && moving_;
  if (startPending_) {
    const Path::Pose pose = path_->At(0, hint_);
    transform().SetPosition(pose.position);
    Face(pose.direction);
  }
}

void PathFollower::Stop() {
  ++movement_;
  moving_ = false;
  paused_ = false;
}

void PathFollower::Pause() {
  if (!moving_ || paused_) return;
  paused_ = true;
  pauseListeners_.Invoke();
}

void PathFollower::Resume() { paused_ = false; }

float PathFollower::progress() const {
  if (!path_ || approaching_ || path_->length() <= 0) return reached_ >= 0 && path_ ? 1.f : 0.f;
  return distance_ / path_->length();
}

Event<>& PathFollower::OnWaypoint(int index) {
  const auto wanted = static_cast<std::size_t>(std::max(index, 0)) + 1;
  // A deque keeps its elements in place as it grows, so a listener may add to a later waypoint while an
  // earlier one is being called.
  while (waypoints_.size() < wanted) waypoints_.emplace_back();
  return waypoints_[wanted - 1];
}

void PathFollower::ClearWaypointListeners() {
  // Cleared, not dropped: the event being called may be one of them.
  for (Event<>& event : waypoints_) event.Clear();
  lastWaypoint_.Clear();
}

void PathFollower::Update() {
  if (!moving_ || paused_) return;
  Advance(speed * static_cast<float>(engine().time().deltaTime));
}

float PathFollower::WaypointDistance(int index) const {
  // On a closed path the first waypoint, reached again, lies at the end of the loop.
  if (index == 0 && reached_ >= 0 && !reversed_) return path_->length();
  return path_->WaypointDistance(index);
}

bool PathFollower::Reach(int index) {
  const unsigned movement = movement_;
  reached_ = index;
  if (static_cast<std::size_t>(index) < waypoints_.size()) {
    waypoints_[static_cast<std::size_t>(index)].Invoke();
    if (movement != movement_) return false;
  }
  if (index == path_->lastWaypoint()) {
    lastWaypoint_.Invoke();
    if (movement != movement_) return false;
  }
  return true;
}

bool PathFollower::Advance(float step) {
  if (startPending_) {
    startPending_ = false;
    if (!Reach(0)) return false;
    next_ = std::min(1, path_->lastWaypoint());
    if (path_->waypointCount() == 1 && !path_->closed()) {
      moving_ = false;
      return true;
    }
  }
  if (approaching_) {
    const Vec3 here = transform().position();
    const Vec3 start = path_->waypoints()[0];
    const float gap = glm::distance(here, start);
    if (step < gap) {
      const Vec3 direction = (start - here) / gap;
      transform().SetPosition(here + direction * step);
      Face(direction);
      return true;
    }
    step -= gap;
    approaching_ = false;
    transform().SetPosition(start);
    if (!Reach(0)) return false;
    next_ = std::min(1, path_->lastWaypoint());
    if (path_->waypointCount() == 1) {
      moving_ = false;
      return true;
    }
  }

  const float length = path_->length();
  const int last = path_->lastWaypoint();
  distance_ += reversed_ ? -step : step;
  // Waypoints passed this frame are reached in order, each with the object standing on it.
  for (;;) {
    const float at = WaypointDistance(next_);
    if (reversed_ ? distance_ > at : distance_ < at) break;
    const float beyond = std::abs(distance_ - at);
    distance_ = at;
    transform().SetPosition(path_->At(at, hint_).position);
    const int reachedIndex = next_;
    if (!Reach(reachedIndex)) return false;
    const bool atEnd =
        reversed_ ? reachedIndex == 0 : (path_->closed() ? reachedIndex == 0 : reachedIndex == last);
    if (!atEnd) {
      next_ = reversed_ ? reachedIndex - 1 : (reachedIndex == last ? 0 : reachedIndex + 1);
      distance_ += reversed_ ? -beyond : beyond;
      continue;
    }
    // A path too short to loop on would spin here for ever.
    if (loop_ == PathLoop::None || length < kShortestLoop) {
      moving_ = false;
      return true;
    }
    if (loop_ == PathLoop::PingPong) {
      reversed_ = !reversed_;
      next_ = reversed_ ? (path_->closed() ? last : last - 1) : 1;
      distance_ += reversed_ ? -beyond : beyond;
      facedSegment_ = -1;
      continue;
    }
    // Round again: a closed path runs on from its end, an open one starts over from its first waypoint.
    distance_ = beyond;
    hint_ = 0;
    if (!path_->closed()) {
      if (!Reach(0)) return false;
    }
    next_ = 1;
  }
  const Path::Pose pose = path_->At(distance_, hint_);
  transform().SetPosition(pose.position);
  if (hint_ != facedSegment_) {
    facedSegment_ = hint_;
    Face(reversed_ ? -pose.direction : pose.direction);
  }
  return true;
}

void PathFollower::Face(Vec3 direction) {
  if (facing == PathFacing::None) return;
  if (facing == PathFacing::Yaw) direction.y = 0;
  if (glm::dot(direction, direction) < kFlat) return;
  transform().SetRotation(LookRotation(glm::normalize(direction)));
}

}  // namespace tarnbury
