/*
 * Computes snapping, signed angles, points on arcs and spheres, and collider lookups. Angles go in
 * and out as degrees and turn to radians just before the trigonometric calls. The ground-plane
 * versions pass x and z through the 2D functions and put the result back at the centre's height.
 * The nearest-object lookups take the physics service's overlap result, cut it to the caller's
 * buffer in the NonAlloc forms, and share one search for the smallest distance.
 */
#include "util/ext/vector_extension.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "util/random_source.h"

namespace tarnbury {
namespace {

// Nearly equal: within a millionth of the larger magnitude, and never closer than a few of the smallest
// floats, so that a step of exactly 0 counts as 0.
bool Approx(float a, float b) {
  // The tolerance grows with the values: 1000 and 1000.0005 are equal, as 0.0005 is below 0.001,
  // while 1 and 1.0005 are not. The tiny floor makes 0 equal to 0, since the comparison is strict.
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

// The test for a zero step avoids dividing by it. With a step of 5, 7 becomes 1.4 steps, rounds to
// 1 and gives 5; 12.5 is exactly 2.5 steps, rounds to the even 2 and gives 10.
float Snap(float value, float step) {
  if (Approx(step, 0)) return value;
  return step * static_cast<float>(std::nearbyint(value / step));
}

// The order of the tests decides when the limits are crossed: with min 5 and max 1, a value of 3
// gives 5 and a value of 7 gives 1.
float ClampComponent(float value, float min, float max) {
  if (value < min) return min;
  return value > max ? max : value;
}

// The unsigned angle between two vectors, in degrees; 0 when either has (nearly) no length.
template <class V>
float UnsignedAngle(V from, V to) {
  // Multiplied as doubles because the product of two squared lengths can leave the range of a
  // float: two lengths of 1e10 give 1e40.
  const double root = std::sqrt(static_cast<double>(glm::dot(from, from)) * glm::dot(to, to));
  if (root < 1e-15) return 0;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return NaN.
  const double cosine = std::clamp(glm::dot(from, to) / root, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

// The best collider's object from the first `count` of `colliders`, measured by `distance`.
template <class C, class Measure>
Object* NearestOf(std::span<C* const> colliders, Measure distance) {
  // Distance runs to the collider's position, not its surface, so a wide collider that overlaps
  // the circle may lie farther away than the radius. The strict comparison keeps the first of
  // equals.
  Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (C* collider : colliders) {
    const float d = distance(collider->transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = &collider->object();
    }
  }
  return best;
}

// Keeps the query's order and drops what does not fit: six found with room for four leaves out the
// last two, however near they are. The returned view ends at the last entry written, so old
// pointers further on in the buffer are not read.
template <class C>
std::span<C*> Fill(std::span<C*> buffer, const std::vector<C*>& found) {
  const std::size_t n = std::min(buffer.size(), found.size());
  std::copy_n(found.begin(), n, buffer.begin());
  return buffer.first(n);
}

}  // namespace

bool Vector2Extension::IsUniformScale(Vec2 v) { return Approx(v.x, v.y); }

Vec2 Vector2Extension::SnapBy(Vec2 v, Vec2 step) { return {Snap(v.x, step.x), Snap(v.y, step.y)}; }

float Vector2Extension::AngleTo(Vec2 from, Vec2 to) {
  const float angle = UnsignedAngle(from, to);
  // The sign comes from the 2D cross product. Parallel vectors give 0 and take the negative
  // branch, hence -180 for opposite ones.
  return from.x * to.y - from.y * to.x > 0 ? angle : -angle;
}

Vec2 Vector2Extension::RotateBy(Vec2 v, float degrees) {
  // Works through the polar form: (0, 2) turned by 90 has angle 90 and length 2, and lands at 180
  // degrees, about (-2, 0). The zero vector keeps its length of 0 and stays zero.
  const float theta = (Angle(v) + degrees) * kDegToRad;
  return glm::length(v) * Vec2{std::cos(theta), std::sin(theta)};
}

Vec2 Vector2Extension::Clamp(Vec2 v, Vec2 min, Vec2 max) {
  return {ClampComponent(v.x, min.x, max.x), ClampComponent(v.y, min.y, max.y)};
}

Vec2 Vector2Extension::PositionOnArc(Vec2 center, float radius, float degrees) {
  const float theta = degrees * kDegToRad;
  return center + radius * Vec2{std::cos(theta), std::sin(theta)};
}

Vec2 Vector2Extension::RandomPositionOnArc(Vec2 center, float radius, float startAngle, float endAngle) {
  return PositionOnArc(center, radius, GameRandom().Range(startAngle, endAngle));
}

Vec2 Vector2Extension::RandomPositionInSector(Vec2 center, float maxRadius, float minRadius, float startAngle,
                                              float endAngle) {
  // The radius is drawn before the angle, and straight from its range, with no weighting for the
  // larger area of the outer rings.
  const float radius = GameRandom().Range(minRadius, maxRadius);
  return PositionOnArc(center, radius, GameRandom().Range(startAngle, endAngle));
}

Object* Vector2Extension::GetNearest(Engine& engine, Vec2 center, float radius, LayerMask layerMask) {
  const std::vector<Collider2D*> found = engine.Service<Physics2D>().OverlapCircle(center, radius, layerMask);
  return NearestOf(std::span<Collider2D* const>(found), [center](Vec3 p) {
    return glm::distance(center, Vec2{p.x, p.y});
  });
}

Object* Vector2Extension::GetNearestNonAlloc(Engine& engine, Vec2 center, float radius,
                                             std::span<Collider2D*> colliders, LayerMask layerMask) {
  const std::span<Collider2D*> filled =
      Fill(colliders, engine.Service<Physics2D>().OverlapCircle(center, radius, layerMask));
  return NearestOf(std::span<Collider2D* const>(filled), [center](Vec3 p) {
    return glm::distance(center, Vec2{p.x, p.y});
  });
}

Object* Vector2Extension::GetTopMostHitSprite(Engine& engine, Vec2 position, LayerMask layerMask) {
  Object* top = nullptr;
  int topOrder = std::numeric_limits<int>::min();
  for (Collider2D* collider : engine.Service<Physics2D>().OverlapPoint(position, layerMask)) {
    const SpriteRenderer* sprite = collider->object().Get<SpriteRenderer>();
    // Testing `top` as well lets the first sprite win even when its order is the lowest int, the
    // starting value of `topOrder`.
    if (!sprite || (top && sprite->sortingOrder <= topOrder)) continue;
    top = &collider->object();
    topOrder = sprite->sortingOrder;
  }
  return top;
}

// Both y and z are compared with x, so they may differ from each other by slightly more than the
// tolerance.
bool Vector3Extension::IsUniformScale(Vec3 v) { return Approx(v.x, v.y) && Approx(v.x, v.z); }

Vec3 Vector3Extension::SnapBy(Vec3 v, Vec3 step) {
  return {Snap(v.x, step.x), Snap(v.y, step.y), Snap(v.z, step.z)};
}

float Vector3Extension::AngleTo(Vec3 from, Vec3 to, Vec3 axis) {
  const float angle = UnsignedAngle(from, to);
  // The cross product points along the axis of the turn: from +x to +y it is +z, so an axis of -z
  // gives -90. A product of 0 keeps the plus sign, so opposite vectors give 180 here, unlike in
  // 2D.
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

Vec3 Vector3Extension::Clamp(Vec3 v, Vec3 min, Vec3 max) {
  return {ClampComponent(v.x, min.x, max.x), ClampComponent(v.y, min.y, max.y),
          ClampComponent(v.z, min.z, max.z)};
}

Vec3 Vector3Extension::RandomPositionOnSphere(Vec3 center, float radius) {
  return center + GameRandom().OnUnitSphere() * radius;
}

Vec3 Vector3Extension::RandomPositionInSphere(Vec3 center, float maxRadius, float minRadius) {
  const Vec3 direction = GameRandom().OnUnitSphere();
  return center + direction * GameRandom().Range(minRadius, maxRadius);
}

Vec3 Vector3Extension::PositionOnArcXZ(Vec3 center, float radius, float degrees) {
  // World z travels as the 2D y and returns through `p.y`, so 90 degrees lies toward +z.
  const Vec2 p = Vector2Extension::PositionOnArc({center.x, center.z}, radius, degrees);
  return {p.x, center.y, p.y};
}

Vec3 Vector3Extension::RandomPositionOnArcXZ(Vec3 center, float radius, float startAngle, float endAngle) {
  const Vec2 p = Vector2Extension::RandomPositionOnArc({center.x, center.z}, radius, startAngle, endAngle);
  return {p.x, center.y, p.y};
}

Vec3 Vector3Extension::RandomPositionInSectorXZ(Vec3 center, float maxRadius, float minRadius,
                                                float startAngle, float endAngle) {
  const Vec2 p = Vector2Extension::RandomPositionInSector({center.x, center.z}, maxRadius, minRadius,
                                                          startAngle, endAngle);
  return {p.x, center.y, p.y};
}

Object* Vector3Extension::GetNearest(Engine& engine, Vec3 center, float radius, LayerMask layerMask) {
  const std::vector<Collider*> found = engine.Service<Physics>().OverlapSphere(center, radius, layerMask);
  return NearestOf(std::span<Collider* const>(found), [center](Vec3 p) { return glm::distance(center, p); });
}

Object* Vector3Extension::GetNearestNonAlloc(Engine& engine, Vec3 center, float radius,
                                             std::span<Collider*> colliders, LayerMask layerMask) {
  const std::span<Collider*> filled =
      Fill(colliders, engine.Service<Physics>().OverlapSphere(center, radius, layerMask));
  return NearestOf(std::span<Collider* const>(filled), [center](Vec3 p) { return glm::distance(center, p); });
}

}  // namespace tarnbury
