/*
 * Moves members along a path, shakes transforms and blends values towards a changing target. A
 * path tween's Start orients the path, rebuilds its tables and notes the start value; each Tick
 * then asks the path for a point and writes it to the member. The position tweens can also set a
 * rotation before that write, through a smoothed quaternion that runs on game time rather than on
 * the tween's elapsed time. The shake keeps its start values and adds fresh offsets to them.
 */
#include "util/tweening/path_tweens.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/scene/engine.h"
#include "util/random_source.h"
#include "util/tweening/zor_tween.h"

namespace tarnbury {

double TweenGameTime() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->time().time : 0;
}

namespace {

// Turns the direction and blends the length; a zero vector has no direction to turn, and blends straight.
Vec3 SlerpVector(Vec3 from, Vec3 to, float t) {
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (fromLength == 0 || toLength == 0) return from + (to - from) * t;
  const Quat turn = glm::rotation(from / fromLength, to / toLength);
  const Vec3 direction = Slerp(kNoRotation, turn, t) * (from / fromLength);
  return direction * (fromLength + (toLength - fromLength) * t);
}

}  // namespace

// Stores the blend in currentValue as well as returning it; SetSmoothValue relies on this to begin
// a new blend where the old one stands. With duration 0.2, 0.05 seconds after startTime gives f =
// 0.25, and past the end f stays 1.
template <class T>
T ZorSmoothed<T>::smoothValue() {
  const float f = std::clamp((static_cast<float>(TweenGameTime()) - startTime) / duration, 0.f, 1.f);
  if (smoothingType == ZorSmoothingType::Lerp) {
    if constexpr (std::is_same_v<T, Quat>) {
      // Blending component by component shortens a quaternion, so it is normalised back to a
      // rotation.
      currentValue = glm::normalize(glm::lerp(startValue, targetValue, f));
    } else {
      currentValue = startValue + (targetValue - startValue) * f;
    }
  } else if (smoothingType == ZorSmoothingType::Slerp) {
    if constexpr (std::is_same_v<T, Quat>) {
      currentValue = Slerp(startValue, targetValue, f);
    } else {
      currentValue = SlerpVector(startValue, targetValue, f);
    }
  }
  return currentValue;
}

template struct ZorSmoothed<Vec3>;
template struct ZorSmoothed<Quat>;

template <class V>
void ZorTweenVectorPath<V>::Start() {
  // The nodes must be in their final order before BuildPath measures them. Copies of a tween share
  // one path, so the direction is set on every start, and the path's own flag keeps a repeat from
  // flipping it back.
  if (fromMode()) {
    path_->ReverseNodes();
  } else {
    path_->UnreverseNodes();
  }
  path_->BuildPath();
  if (fromMode()) {
    startValue_ = path_->GetLastNode();
  } else if (const std::optional<V> current = Read()) {
    if constexpr (std::is_same_v<V, Vec2>) {
      startValue_ = Vec3{current->x, current->y, 0};
    } else {
      startValue_ = *current;
    }
  }
}

template class ZorTweenVectorPath<Vec2>;
template class ZorTweenVectorPath<Vec3>;

void ZorTweenPositionPath::Start() {
  ZorTweenVector3Path::Start();
  if (lookAtType_ == ZorLookAtType::TargetTransform && !lookTarget_) lookAtType_ = ZorLookAtType::None;
  const Transform* transform = target().transform();
  smoothedRotation_ = ZorSmoothedQuaternion(transform ? transform->rotation() : kNoRotation);
}

void ZorTweenPositionPath::Tick(float elapsed) {
  const Vec3 point = PathPoint(elapsed);
  // Read before the write below, since the direction of travel is the step from here to the new
  // point.
  const Vec3 current = Read().value_or(point);
  Transform* transform = target().transform();
  if (!transform) return;
  if (lookAtType_ == ZorLookAtType::TargetTransform) {
    if (Object* look = lookTarget_.TryGet()) transform->LookAt(look->transform().position(), kUp);
  } else if (lookAtType_ == ZorLookAtType::NextPathNode) {
    const Quat look = point != current ? LookRotation(point - current, kUp) : kNoRotation;
    // Each step restarts the blend, so the rotation set next is the one reached towards the
    // previous step's direction: with duration 0.2 and steps 0.05 apart, a quarter of the
    // remaining turn per step.
    smoothedRotation_.SetSmoothValue(look);
    transform->SetRotation(smoothedRotation_.smoothValue());
  }
  Write(point);
}

void ZorTweenAnchorPositionPath::Start() {
  ZorTweenVector2Path::Start();
  if (lookAtType_ == ZorLookAtType::TargetTransform && !lookTarget_) lookAtType_ = ZorLookAtType::None;
  const Transform* transform = target().transform();
  smoothedRotation_ = ZorSmoothedQuaternion(transform ? transform->rotation() : kNoRotation);
}

void ZorTweenAnchorPositionPath::Tick(float elapsed) {
  const Vec3 point = PathPoint(elapsed);
  const Vec2 current = Read().value_or(Vec2{point.x, point.y});
  Transform* transform = target().transform();
  if (!transform) return;
  if (lookAtType_ == ZorLookAtType::TargetTransform) {
    if (RectTransform* look = lookTarget_.TryGet()) {
      const Vec2 towards = look->anchoredPosition() - current;
      // Forward stays on z and the direction to the target is passed as up, so the rectangle turns
      // within its plane.
      transform->SetRotation(LookRotation(Vec3{0, 0, 1}, Vec3{towards, 0}));
    }
  } else if (lookAtType_ == ZorLookAtType::NextPathNode) {
    const bool moved = point.z != 0 || point.x != current.x || point.y != current.y;
    const Quat look =
        moved ? LookRotation(Vec3{0, 0, 1}, Vec3{point.x - current.x, point.y - current.y, point.z})
              : kNoRotation;
    smoothedRotation_.SetSmoothValue(look);
    transform->SetRotation(smoothedRotation_.smoothValue());
  }
  Write(point);
}

bool ZorTweenShake::Equals(const TweenProperty& other) const {
  const auto* shake = dynamic_cast<const ZorTweenShake*>(&other);
  return TweenProperty::Equals(other) && shake && shake->shakeType_ == shakeType_;
}

void ZorTweenShake::Start() {
  frameCount_ = 0;
  const Transform* transform = target().transform();
  if (!transform) return;
  if (HasFlag(shakeType_, ZorShakeType::Position))
    startPosition_ = localSpace_ ? transform->localPosition() : transform->position();
  if (HasFlag(shakeType_, ZorShakeType::Rotation))
    startRotation_ = localSpace_ ? transform->localEulerAngles() : transform->eulerAngles();
  if (HasFlag(shakeType_, ZorShakeType::Scale)) startScale_ = transform->localScale();
}

Vec3 ZorTweenShake::Offset(float falloff) const {
  Random& random = GameRandom();
  Vec3 offset;
  for (int axis = 0; axis < 3; ++axis) {
    const float magnitude = shakeMagnitude_[axis];
    // Each axis draws separately: magnitude 2 with falloff 0.25 lands between -0.5 and 0.5.
    offset[axis] = random.Range(-magnitude, magnitude) * falloff;
  }
  return offset;
}

void ZorTweenShake::Tick(float elapsed) {
  // The step that ends the pass always lands, so the transform comes back to its start values even when
  // the frame count skips it.
  const bool last = elapsed >= ownerDuration();
  // Counting starts at 1, so frameMod 3 writes on steps 3, 6, 9 and the last; 1 or less writes on
  // every step.
  if (frameMod_ > 1) {
    ++frameCount_;
    if (frameCount_ % frameMod_ != 0 && !last) return;
  }
  Transform* transform = target().transform();
  if (!transform) return;
  const float falloff = 1 - Eased(elapsed);
  if (HasFlag(shakeType_, ZorShakeType::Position)) {
    // Offsets are added to the values kept by Start, not to the current ones, so they do not pile
    // up from step to step.
    const Vec3 position = startPosition_ + Offset(falloff);
    if (localSpace_) {
      transform->SetLocalPosition(position);
    } else {
      transform->SetPosition(position);
    }
  }
  if (HasFlag(shakeType_, ZorShakeType::Rotation)) {
    const Vec3 angles = startRotation_ + Offset(falloff);
    if (localSpace_) {
      transform->SetLocalEulerAngles(angles);
    } else {
      transform->SetEulerAngles(angles);
    }
  }
  if (HasFlag(shakeType_, ZorShakeType::Scale)) transform->SetLocalScale(startScale_ + Offset(falloff));
}

}  // namespace tarnbury
