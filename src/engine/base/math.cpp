/*
 * Implements the numeric, vector and rotation helpers, which are free functions without shared
 * state. Degenerate input gets a fixed answer instead of a division by zero: SafeNormalize returns
 * a zero vector for a very short one, and AngleAxis and LookRotation test for that.
 */
#include "engine/base/math.h"

#include <limits>

namespace tarnbury {
namespace {

constexpr float kShortestVector = 1e-5f;

template <class V>
V SafeNormalize(V v) {
  const float length = glm::length(v);
  return length > kShortestVector ? v / length : V{};
}

}  // namespace

float InverseLerp(float from, float to, float value) {
  // The ends may run downwards: from 10 to 0, the value 4 gives 0.6.
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

int TruncateToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // Converting NaN or an out-of-range double to int is undefined, so both are dealt with before
  // the cast.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}
int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

float Repeat(float value, float length) {
  // Flooring wraps negatives upwards, so -30 over 360 gives 330. The clamp catches rounding
  // errors, and a tiny negative value can give `length` itself.
  return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.f, length) : 0;
}

float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  // From 10 to 350 the wrapped turn is 340, so the result is -20.
  return turn > 180 ? turn - 360 : turn;
}

bool Approximately(float a, float b) { return std::abs(b - a) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const float distance = glm::distance(from, to);
  // The zero test matters when `maxStep` is negative, where equal points would otherwise divide by
  // zero.
  return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

Vec2 Normalized(Vec2 v) { return SafeNormalize(v); }
Vec3 Normalized(Vec3 v) { return SafeNormalize(v); }

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == Vec3{} ? kNoRotation : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat Euler(Vec3 degrees) {
  const Vec3 radians = degrees * kDegToRad;
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) *
         glm::angleAxis(radians.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // This is never negative, so pitch lies within -90..90 before wrapping: Euler(100, 0, 0) reads
  // back as 80, 180, 180, the same rotation.
  const float cosPitch = std::hypot(m[0][1], m[1][1]);
  Vec3 radians{std::atan2(-m[2][1], cosPitch), 0, 0};
  if (cosPitch > 1e-4f) {
    radians.y = std::atan2(m[2][0], m[2][2]);
    radians.z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, yaw and roll are the same turn: call all of it yaw.
    radians.y = std::atan2(-m[0][2], m[0][0]);
  }
  // Tiny negative angles from rounding become 0 rather than almost 360.
  const auto wrapped = [](float angle) { return angle < -1e-4f ? angle + 360 : std::max(angle, 0.f); };
  const Vec3 degrees = radians * kRadToDeg;
  return {wrapped(degrees.x), wrapped(degrees.y), wrapped(degrees.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3{}) return kNoRotation;
  Vec3 x = Normalized(glm::cross(up, z));
  // `forward` is parallel to `up`, so another sideways axis is chosen, avoiding the one nearly
  // parallel to z.
  if (x == Vec3{}) x = std::abs(z.x) < 0.9f ? Normalized(kRight - z * z.x) : Normalized(glm::cross(kUp, z));
  return glm::quat_cast(glm::mat3{x, glm::cross(z, x), z});
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

// A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
// rounding from pushing acos out of its domain.
float Angle(Quat a, Quat b) { return 2 * kRadToDeg * std::acos(std::min(std::abs(glm::dot(a, b)), 1.f)); }

// Needs no unit vectors and stays accurate for nearly parallel ones.
float Angle(Vec3 a, Vec3 b) { return kRadToDeg * std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)); }

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vec4{axes[0] * scale.x, 0}, Vec4{axes[1] * scale.y, 0}, Vec4{axes[2] * scale.z, 0},
          Vec4{position, 1}};
}

}  // namespace tarnbury
