#include "engine/navigation/nav_agent.h"

#include "engine/navigation/navigation.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

// Closer than this to a corner counts as on it.
constexpr float kOnCorner = 1e-3f;
// A pose moved further than this since the agent last placed its object was moved by something else.
constexpr float kMovedAside = 1e-3f;
constexpr float kResting = 1e-4f;

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

}  // namespace

void NavAgent::OnEnable() { engine().Service<Navigation>().Register(*this); }

void NavAgent::OnDisable() {
  if (Navigation* navigation = engine().FindService<Navigation>()) navigation->Unregister(*this);
  ResetPath();
  velocity_ = {};
  location_.reset();
}

void NavAgent::Forget() {
  location_.reset();
  if (hasPath()) {
    const Vec3 target = destination_;
    ResetPath();
    SetDestination(target);
  }
}

bool NavAgent::Locate(const NavMesh& mesh) {
  const Vec3 here = transform().position();
  if (location_ && glm::distance(here, placed_) <= kMovedAside) return true;
  const bool movedAside = location_.has_value();
  location_ = mesh.Nearest(here);
  if (!location_) return false;
  placed_ = here;
  // The old path led from somewhere else.
  if (movedAside && hasPath()) {
    if (auto path = mesh.FindPath(*location_, destination_); path && !path->corners.empty()) {
      corners_ = std::move(path->corners);
      pathComplete_ = path->complete;
      next_ = corners_.size() > 1 ? 1 : 0;
    } else {
      ResetPath();
    }
  }
  return true;
}

bool NavAgent::SetDestination(Vec3 target) {
  const Navigation* navigation = engine().FindService<Navigation>();
  const NavMesh* mesh = navigation ? navigation->mesh() : nullptr;
  ResetPath();
  if (!mesh || !isActiveAndEnabled() || !Locate(*mesh)) return false;
  auto path = mesh->FindPath(*location_, target);
  if (!path || path->corners.empty()) return false;
  destination_ = path->corners.back();
  corners_ = std::move(path->corners);
  pathComplete_ = path->complete;
  // The first corner is where the agent stands.
  next_ = corners_.size() > 1 ? 1 : 0;
  return true;
}

void NavAgent::ResetPath() {
  corners_.clear();
  next_ = 0;
  pathComplete_ = false;
}

bool NavAgent::Warp(Vec3 position) {
  const Navigation* navigation = engine().FindService<Navigation>();
  const NavMesh* mesh = navigation ? navigation->mesh() : nullptr;
  if (!mesh) return false;
  const auto found = mesh->Nearest(position);
  if (!found) return false;
  ResetPath();
  velocity_ = {};
  location_ = found;
  transform().SetPosition(found->position);
  placed_ = transform().position();
  return true;
}

float NavAgent::remainingDistance() const {
  if (!hasPath()) return 0;
  const Vec3 from = location_ ? location_->position : transform().position();
  float total = FlatDistance(from, corners_[next_]);
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i)
    total += FlatDistance(corners_[i - 1], corners_[i]);
  return total;
}

bool NavAgent::arrived() const {
  return hasPath() && remainingDistance() <= stoppingDistance + kOnCorner &&
         glm::length(velocity_) < kResting;
}

std::vector<Vec3> NavAgent::pathCorners() const {
  if (!hasPath()) return {};
  return {corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end()};
}

void NavAgent::Step(const NavMesh& mesh, float deltaTime) {
  if (!Locate(mesh)) {
    velocity_ = {};
    return;
  }
  const Vec3 from = location_->position;
  const float remaining = remainingDistance();
  const float toStop = std::max(remaining - stoppingDistance, 0.f);

  // The speed it may have: its own, less whatever it must shed to halt in time.
  float allowed = hasPath() && !isStopped && toStop > 0 ? speed : 0;
  if (autoBraking && hasPath()) allowed = std::min(allowed, std::sqrt(2 * acceleration * toStop));
  const float current =
      std::min(MoveTowards(glm::length(velocity_), speed, acceleration * deltaTime), allowed);
  // Without braking the agent halts the moment it comes within the stopping distance.
  float step = std::min(current * deltaTime, toStop);

  // Walk the step along the corners, so that a fast agent turns at each one instead of cutting past it.
  Vec3 target = from;
  while (hasPath() && step > 0) {
    const Vec3 corner = corners_[next_];
    const float distance = FlatDistance(target, corner);
    if (distance <= step && next_ + 1 < corners_.size()) {
      target = corner;
      step -= distance;
      ++next_;
    } else {
      target += (corner - target) * (distance > 0 ? std::min(step / distance, 1.f) : 0.f);
      break;
    }
  }
  while (hasPath() && next_ + 1 < corners_.size() && FlatDistance(target, corners_[next_]) <= kOnCorner)
    ++next_;

  location_ = mesh.MoveAlong(*location_, target);
  velocity_ = (location_->position - from) / deltaTime;
  Transform& pose = transform();
  pose.SetPosition(location_->position);
  placed_ = pose.position();

  const Vec3 heading{velocity_.x, 0, velocity_.z};
  if (updateRotation && glm::length(heading) > kResting) {
    pose.SetRotation(RotateTowards(pose.rotation(), LookRotation(heading), angularSpeed * deltaTime));
  }
}

}  // namespace tarnbury
