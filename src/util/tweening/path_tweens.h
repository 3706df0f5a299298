// The property tweens that do not interpolate between two values: vector members moved along a path, and a
// shake of a transform's position, rotation or scale with random offsets that die down. Also the smoothed
// values that turn a path follower towards its direction of travel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/widgets/rect_transform.h"
#include "util/tweening/spline.h"
#include "util/tweening/tween_property.h"

namespace tarnbury {

enum class ZorLookAtType { None = 0, NextPathNode = 1, TargetTransform = 2 };
enum class ZorShakeType : std::uint8_t { Position = 1, Rotation = 2, Scale = 4 };
constexpr ZorShakeType operator|(ZorShakeType a, ZorShakeType b) {
  return static_cast<ZorShakeType>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(ZorShakeType value, ZorShakeType flag) {
  return (static_cast<std::uint8_t>(value) & static_cast<std::uint8_t>(flag)) != 0;
}
enum class ZorSmoothingType { Lerp = 0, Slerp = 1 };

// The game time now, in seconds; 0 without an engine.
double TweenGameTime();

// A value that follows a moving target over a fixed time, read at the current game time.
template <class T>
struct ZorSmoothed {
  ZorSmoothingType smoothingType = ZorSmoothingType::Lerp;
  float duration = 0.2f;
  T currentValue{};
  T targetValue{};
  T startValue{};
  float startTime = 0;

  ZorSmoothed() = default;
  ZorSmoothed(T value)  // NOLINT: made from a plain value, as the tweens do
      : currentValue(value),
        targetValue(value),
        startValue(value),
        startTime(static_cast<float>(TweenGameTime())) {}

  T smoothValue();
  void SetSmoothValue(T value) {
    startValue = smoothValue();
    startTime = static_cast<float>(TweenGameTime());
    targetValue = value;
  }
  float x() const { return currentValue.x; }
  float y() const { return currentValue.y; }
  float z() const { return currentValue.z; }
  void SetX(float value) { SetComponent(0, value); }
  void SetY(float value) { SetComponent(1, value); }
  void SetZ(float value) { SetComponent(2, value); }

 protected:
  void SetComponent(int index, float value) {
    T target = targetValue;
    target[index] = value;
    SetSmoothValue(target);
  }
};

struct ZorSmoothedVector3 : ZorSmoothed<Vec3> {
  using ZorSmoothed::ZorSmoothed;
};

struct ZorSmoothedQuaternion : ZorSmoothed<Quat> {
  using ZorSmoothed::ZorSmoothed;
  float w() const { return currentValue.w; }
  // Quaternions index x, y, z, w in that order.
  void SetW(float value) { SetComponent(3, value); }
};

// A vector member moved along a path; relative paths are offsets from the member's start value.
template <class V>
class ZorTweenVectorPath : public TweenProperty {
 public:
  ZorTweenVectorPath(std::string className, std::string name, std::shared_ptr<ZorSpline> path, bool relative)
      : TweenProperty(std::move(className), relative), name_(std::move(name)), path_(std::move(path)) {}

  const std::string& Name() const { return name_; }
  // The member is part of what the tween animates: paths on two members of one target are no duplicates.
  std::string ToString() const override { return TweenProperty::ToString() + "." + name_; }
  bool ValidateTarget(const TweenTarget& target) override {
    property_ = std::make_shared<Property<V>>(name_, target.type());
    return property_->ValidFor(target);
  }
  void Start() override;
  void Tick(float elapsed) override { Write(PathPoint(elapsed)); }

 protected:
  Vec3 PathPoint(float elapsed) {
    Vec3 point = path_->GetPointOnPath(Eased(elapsed));
    if (relative_) point += startValue_;
    return point;
  }
  std::optional<V> Read() const { return property_->Get(target()); }
  void Write(Vec3 point) const {
    if constexpr (std::is_same_v<V, Vec2>) {
      property_->Set(target(), Vec2{point.x, point.y});
    } else {
      property_->Set(target(), point);
    }
  }
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenVectorPath>(*this); }

  std::string name_;
  std::shared_ptr<Property<V>> property_;
  std::shared_ptr<ZorSpline> path_;
  Vec3 startValue_{0};
};

class ZorTweenVector3Path : public ZorTweenVectorPath<Vec3> {
 public:
  ZorTweenVector3Path(std::string name, std::shared_ptr<ZorSpline> path, bool relative = false)
      : ZorTweenVectorPath("ZorTweenVector3Path", std::move(name), std::move(path), relative) {}

 protected:
  using ZorTweenVectorPath::ZorTweenVectorPath;
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenVector3Path>(*this); }
};

class ZorTweenVector2Path : public ZorTweenVectorPath<Vec2> {
 public:
  ZorTweenVector2Path(std::string name, std::shared_ptr<ZorSpline> path, bool relative = false)
      : ZorTweenVectorPath("ZorTweenVector2Path", std::move(name), std::move(path), relative) {}

 protected:
  using ZorTweenVectorPath::ZorTweenVectorPath;
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenVector2Path>(*this); }
};

// Moves a transform along a path, optionally turning it towards where it goes or towards another object.
class ZorTweenPositionPath : public ZorTweenVector3Path {
 public:
  explicit ZorTweenPositionPath(std::shared_ptr<ZorSpline> path, bool relative = false,
                                bool localSpace = false, ZorLookAtType lookAtType = ZorLookAtType::None,
                                Ref<Object> lookTarget = {})
      : ZorTweenVector3Path("ZorTweenPositionPath", localSpace ? "localPosition" : "position",
                            std::move(path), relative),
        lookAtType_(lookAtType),
        lookTarget_(std::move(lookTarget)) {}

  // Only a transform can be moved and turned.
  bool ValidateTarget(const TweenTarget& target) override {
    return target.kind() == TweenTarget::Kind::Transform && ZorTweenVector3Path::ValidateTarget(target);
  }
  void Start() override;
  void Tick(float elapsed) override;
  ZorLookAtType lookAtType() const { return lookAtType_; }

 protected:
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenPositionPath>(*this); }

 private:
  ZorLookAtType lookAtType_;
  Ref<Object> lookTarget_;
  ZorSmoothedQuaternion smoothedRotation_;
};

// Moves an interface rectangle's anchored position along a path, turning it in the screen's plane.
class ZorTweenAnchorPositionPath : public ZorTweenVector2Path {
 public:
  explicit ZorTweenAnchorPositionPath(std::shared_ptr<ZorSpline> path, bool relative = false,
                                      ZorLookAtType lookAtType = ZorLookAtType::None,
                                      Ref<RectTransform> lookTarget = {})
      : ZorTweenVector2Path("ZorTweenAnchorPositionPath", "anchoredPosition", std::move(path), relative),
        lookAtType_(lookAtType),
        lookTarget_(std::move(lookTarget)) {}

  bool ValidateTarget(const TweenTarget& target) override {
    return target.component() && dynamic_cast<RectTransform*>(target.component()) &&
           ZorTweenVector2Path::ValidateTarget(target);
  }
  void Start() override;
  void Tick(float elapsed) override;

 protected:
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenAnchorPositionPath>(*this); }

 private:
  ZorLookAtType lookAtType_;
  Ref<RectTransform> lookTarget_;
  ZorSmoothedQuaternion smoothedRotation_;
};

// Random offsets around the start values that die down with the eased progress.
class ZorTweenShake : public TweenProperty {
 public:
  ZorTweenShake(Vec3 shakeMagnitude, ZorShakeType shakeType, int frameMod = 1, bool localSpace = false)
      : TweenProperty("ZorTweenShake", true),
        shakeMagnitude_(shakeMagnitude),
        shakeType_(shakeType),
        frameMod_(frameMod),
        localSpace_(localSpace) {}

  bool Equals(const TweenProperty& other) const override;
  bool ValidateTarget(const TweenTarget& target) override {
    return target.kind() == TweenTarget::Kind::Transform;
  }
  void Start() override;
  void Tick(float elapsed) override;
  bool LocalSpace() const { return localSpace_; }
  ZorShakeType shakeType() const { return shakeType_; }

 protected:
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenShake>(*this); }

 private:
  Vec3 Offset(float falloff) const;

  Vec3 shakeMagnitude_;
  Vec3 startPosition_{0};
  Vec3 startRotation_{0};
  Vec3 startScale_{1};
  ZorShakeType shakeType_;
  int frameCount_ = 0;
  int frameMod_;
  bool localSpace_;
};

}  // namespace tarnbury
