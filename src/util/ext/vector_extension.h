// Small value operations on 2- and 3-vectors: copies with components replaced, offset or scaled,
// component-wise products, clamped interpolation, grid snapping, signed angles, points on arcs, sectors and
// spheres, the nearest collider to a point, and the sprite on top at a point.
#pragma once

#include <span>

#include "engine/base/math.h"
#include "engine/physics/layers.h"

namespace tarnbury {

class Collider;
class Collider2D;
class Engine;
class Object;

struct Vector2Extension {
  static Vec3 ToV3(Vec2 v) { return {v.x, v.y, 0}; }
  static Vec3 XZV3(Vec2 v) { return {v.x, 0, v.y}; }
  static Vec2 NewX(Vec2 v, float x) { return {x, v.y}; }
  static Vec2 NewY(Vec2 v, float y) { return {v.x, y}; }
  static Vec2 OffsetX(Vec2 v, float x) { return {v.x + x, v.y}; }
  static Vec2 OffsetY(Vec2 v, float y) { return {v.x, v.y + y}; }
  static Vec2 ScaleX(Vec2 v, float x) { return {v.x * x, v.y}; }
  static Vec2 ScaleY(Vec2 v, float y) { return {v.x, v.y * y}; }
  static Vec2 GetScaled(Vec2 v, Vec2 u) { return v * u; }
  static Vec2 Multiple(Vec2 v, Vec2 u) { return v * u; }
  static Vec2 Divide(Vec2 v, Vec2 u) { return v / u; }
  static bool IsUniformScale(Vec2 v);
  static Vec2 Lerp(Vec2 source, Vec2 target, float time) { return tarnbury::Lerp(source, target, time); }
  // Each component to the nearest multiple of its step (halves to the even multiple); a step of about 0
  // leaves its component alone.
  static Vec2 SnapBy(Vec2 v, Vec2 step);
  // Signed degrees from the x axis, in (-180, 180]; -180 for the negative x axis, 0 for the zero vector.
  static float Angle(Vec2 v) { return AngleTo({1, 0}, v); }
  // Signed degrees from `from` to `to`, counter-clockwise positive; 0 when either is (nearly) zero, and
  // -180 for opposite vectors.
  static float AngleTo(Vec2 from, Vec2 to);
  static Vec2 RotateBy(Vec2 v, float degrees);
  static Vec2 Clamp(Vec2 v, const Rect& rect) { return Clamp(v, rect.min(), rect.max()); }
  // Below the minimum gives the minimum, otherwise above the maximum gives the maximum.
  static Vec2 Clamp(Vec2 v, Vec2 min, Vec2 max);
  // A negative radius mirrors the point through the centre.
  static Vec2 PositionOnArc(Vec2 center, float radius, float degrees);
  static Vec2 RandomPositionOnArc(Vec2 center, float radius, float startAngle, float endAngle);
  static Vec2 RandomPositionInSector(Vec2 center, float maxRadius, float minRadius, float startAngle,
                                     float endAngle);
  // The object of the plane's collider nearest to `center` among those that overlap the circle around it;
  // the first listed of equally near ones; nullptr when none overlaps.
  static Object* GetNearest(Engine& engine, Vec2 center, float radius, LayerMask layerMask = kEverything);
  // The same, examining at most as many colliders as `colliders` holds, which the query fills.
  static Object* GetNearestNonAlloc(Engine& engine, Vec2 center, float radius,
                                    std::span<Collider2D*> colliders, LayerMask layerMask = kEverything);
  // Among the plane's colliders that hold `position` and whose object has a sprite renderer, the object of
  // the one whose sprite has the highest sorting order; the first of equal orders; nullptr when none.
  static Object* GetTopMostHitSprite(Engine& engine, Vec2 position, LayerMask layerMask = kEverything);
};

struct Vector3Extension {
  static Vec2 ToV2(Vec3 v) { return {v.x, v.y}; }
  static Vec2 XZV2(Vec3 v) { return {v.x, v.z}; }
  static Vec3 NewX(Vec3 v, float x) { return {x, v.y, v.z}; }
  static Vec3 NewY(Vec3 v, float y) { return {v.x, y, v.z}; }
  static Vec3 NewZ(Vec3 v, float z) { return {v.x, v.y, z}; }
  static Vec3 NewXY(Vec3 v, float x, float y) { return {x, y, v.z}; }
  static Vec3 NewXZ(Vec3 v, float x, float z) { return {x, v.y, z}; }
  static Vec3 NewYZ(Vec3 v, float y, float z) { return {v.x, y, z}; }
  static Vec3 OffsetX(Vec3 v, float x) { return {v.x + x, v.y, v.z}; }
  static Vec3 OffsetY(Vec3 v, float y) { return {v.x, v.y + y, v.z}; }
  static Vec3 OffsetZ(Vec3 v, float z) { return {v.x, v.y, v.z + z}; }
  static Vec3 OffsetXY(Vec3 v, float x, float y) { return {v.x + x, v.y + y, v.z}; }
  static Vec3 OffsetXZ(Vec3 v, float x, float z) { return {v.x + x, v.y, v.z + z}; }
  static Vec3 OffsetYZ(Vec3 v, float y, float z) { return {v.x, v.y + y, v.z + z}; }
  static Vec3 ScaleX(Vec3 v, float x) { return {v.x * x, v.y, v.z}; }
  static Vec3 ScaleY(Vec3 v, float y) { return {v.x, v.y * y, v.z}; }
  static Vec3 ScaleZ(Vec3 v, float z) { return {v.x, v.y, v.z * z}; }
  static Vec3 ScaleXY(Vec3 v, float x, float y) { return {v.x * x, v.y * y, v.z}; }
  static Vec3 ScaleXZ(Vec3 v, float x, float z) { return {v.x * x, v.y, v.z * z}; }
  static Vec3 ScaleYZ(Vec3 v, float y, float z) { return {v.x, v.y * y, v.z * z}; }
  static Vec3 GetScaled(Vec3 v, Vec3 u) { return v * u; }
  static Vec3 Multiple(Vec3 v, Vec3 u) { return v * u; }
  static Vec3 Divide(Vec3 v, Vec3 u) { return v / u; }
  static bool IsUniformScale(Vec3 v);
  static Vec3 Lerp(Vec3 source, Vec3 target, float time) { return tarnbury::Lerp(source, target, time); }
  static Vec3 SnapBy(Vec3 v, Vec3 step);
  // Degrees between the two, negative when the turn from `from` to `to` runs clockwise about `axis`.
  static float AngleTo(Vec3 from, Vec3 to, Vec3 axis);
  // The angle on the ground plane from the x axis, positive toward +z.
  static float AngleOnXZ(Vec3 v) { return AngleTo({1, 0, 0}, {v.x, 0, v.z}, {0, -1, 0}); }
  static Vec3 RotateBy(Vec3 v, float degrees, Vec3 axis) { return AngleAxis(degrees, axis) * v; }
  static Vec3 Clamp(Vec3 v, const Bounds& bounds) { return Clamp(v, bounds.min(), bounds.max()); }
  static Vec3 Clamp(Vec3 v, Vec3 min, Vec3 max);
  static Vec3 RandomPositionOnSphere(Vec3 center, float radius);
  static Vec3 RandomPositionInSphere(Vec3 center, float maxRadius, float minRadius);
  // On the ground plane through the centre: its y is kept.
  static Vec3 PositionOnArcXZ(Vec3 center, float radius, float degrees);
  static Vec3 RandomPositionOnArcXZ(Vec3 center, float radius, float startAngle, float endAngle);
  static Vec3 RandomPositionInSectorXZ(Vec3 center, float maxRadius, float minRadius, float startAngle,
                                       float endAngle);
  static Object* GetNearest(Engine& engine, Vec3 center, float radius, LayerMask layerMask = kEverything);
  static Object* GetNearestNonAlloc(Engine& engine, Vec3 center, float radius, std::span<Collider*> colliders,
                                    LayerMask layerMask = kEverything);
};

}  // namespace tarnbury
