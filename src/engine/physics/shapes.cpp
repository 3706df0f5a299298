/*
 * Answers ray and overlap questions about spheres, turned boxes and capsules, without keeping any
 * state. RayTest and Overlaps on a Shape use std::visit to reach the code for the actual types, so
 * Touch needs an overload for each ordered pair of shapes. Box tests move the other side into the
 * box's own space, where its faces line up with the axes. Capsules are treated as a segment with a
 * radius, which reduces their overlap tests to a distance from that segment. Overlap distances are
 * compared squared, which saves the square roots.
 */
#include "engine/physics/shapes.h"

#include <array>
#include <limits>

namespace tarnbury {
namespace {

// Compared with squared lengths, a plain length and direction components alike, so a change
// reaches all of them. As a squared length it means 0.0001 units.
constexpr float kParallel = 1e-8f;
// Golden-section steps for the nearest point of a segment to a box; each keeps 0.618 of the interval,
// so forty leave a ten-millionth of the segment's length.
constexpr int kSegmentBoxSteps = 40;

float LengthSquared(Vec3 v) { return glm::dot(v, v); }

// Axes on which the point lies within the box add nothing, so a point inside gives 0. For (3, 0,
// -2) and half extents of 1, the excess is (2, 0, 1) and the result 5.
float DistanceSquaredToBox(Vec3 local, Vec3 halfExtents) {
  const Vec3 outside = glm::max(glm::abs(local) - halfExtents, Vec3{});
  return LengthSquared(outside);
}

Vec3 ToBoxSpace(const OrientedBox& box, Vec3 point) {
  // The conjugate undoes a rotation only for a unit quaternion.
  return glm::conjugate(box.rotation) * (point - box.center);
}

// The squared distance between two segments.
float SegmentDistanceSquared(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  // Segments shorter than the threshold count as points, which keeps the divisions by `a` and `e`
  // below away from zero.
  if (a <= kParallel && e <= kParallel) return LengthSquared(r);
  if (a <= kParallel) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kParallel) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments make the denominator vanish; any `s` on the lines is then equally near,
      // so the start is taken and the clamping of `t` sorts out the rest.
      s = denominator > kParallel ? std::clamp((b * f - c * e) / denominator, 0.f, 1.f) : 0.f;
      // This is the best `t` for that `s`, not yet limited to the segment. If it falls outside,
      // `t` goes to the nearer end and `s` is solved again for that end. From (0, 0, 0)-(4, 0, 0)
      // to (1, 3, 0)-(1, 1, 0), `s` is 0.25 and `t` 1.5, cut to 1, which leaves a squared distance
      // of 1.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  return LengthSquared((p1 + d1 * s) - (p2 + d2 * t));
}

// The distance from a point moving along a segment to a convex box is convex in the segment's parameter,
// so a golden-section search finds its least value.
float SegmentBoxDistanceSquared(Vec3 a, Vec3 b, const OrientedBox& box) {
  const Vec3 from = ToBoxSpace(box, a), to = ToBoxSpace(box, b);
  const auto at = [&](float t) { return DistanceSquaredToBox(LerpUnclamped(from, to, t), box.halfExtents); };
  constexpr float kRatio = 0.6180339887f;
  float low = 0, high = 1;
  float x1 = high - kRatio * (high - low), x2 = low + kRatio * (high - low);
  float f1 = at(x1), f2 = at(x2);
  // A probe at distance 0 already touches the box and nothing can be lower, so the search stops
  // early.
  for (int step = 0; step < kSegmentBoxSteps && f1 > 0 && f2 > 0; ++step) {
    if (f1 < f2) {
      // The golden ratio puts the old `x1` where the new `x2` belongs, so a step costs one
      // evaluation: 0.382 and 0.618 become 0.236 and 0.382. The old values must be handed over
      // before `x1` is computed anew.
      high = x2, x2 = x1, f2 = f1;
      x1 = high - kRatio * (high - low), f1 = at(x1);
    } else {
      low = x1, x1 = x2, f1 = f2;
      x2 = low + kRatio * (high - low), f2 = at(x2);
    }
  }
  // The search closes in on the ends without probing them, so they are measured here.
  return std::min({f1, f2, at(0), at(1)});
}

// Two boxes are apart exactly when some axis separates their projections, and the three face
// directions of each plus the nine cross products of their edges are enough to try.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  const glm::mat3 axesA = glm::mat3_cast(a.rotation), axesB = glm::mat3_cast(b.rotation);
  const Vec3 offset = b.center - a.center;
  const auto separatedAlong = [&](Vec3 axis) {
    // Nearly parallel edges give a cross product of almost no length, where rounding could fake a
    // gap; the face axes cover that case.
    if (LengthSquared(axis) < kParallel) return false;
    float reachA = 0, reachB = 0;
    for (int i = 0; i < 3; ++i) {
      reachA += std::abs(glm::dot(axesA[i], axis)) * a.halfExtents[i];
      reachB += std::abs(glm::dot(axesB[i], axis)) * b.halfExtents[i];
    }
    // The axis need not be a unit vector, since both sides grow with its length. Boxes that just
    // touch are not separated: with half extents 0.5 and centres 1 apart, 1 > 1 is false.
    return std::abs(glm::dot(offset, axis)) > reachA + reachB;
  };
  for (int i = 0; i < 3; ++i) {
    if (separatedAlong(axesA[i]) || separatedAlong(axesB[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separatedAlong(glm::cross(axesA[i], axesB[j]))) return false;
    }
  }
  return true;
}

bool Touch(const Sphere& a, const Sphere& b) {
  const float reach = a.radius + b.radius;
  return LengthSquared(a.center - b.center) <= reach * reach;
}
bool Touch(const Sphere& s, const OrientedBox& box) {
  return DistanceSquaredToBox(ToBoxSpace(box, s.center), box.halfExtents) <= s.radius * s.radius;
}
bool Touch(const Sphere& s, const Capsule& c) {
  const float reach = s.radius + c.radius;
  return LengthSquared(s.center - ClosestPointOnSegment(s.center, c.a, c.b)) <= reach * reach;
}
bool Touch(const OrientedBox& a, const OrientedBox& b) { return BoxesOverlap(a, b); }
bool Touch(const OrientedBox& box, const Capsule& c) {
  return SegmentBoxDistanceSquared(c.a, c.b, box) <= c.radius * c.radius;
}
bool Touch(const Capsule& a, const Capsule& b) {
  const float reach = a.radius + b.radius;
  return SegmentDistanceSquared(a.a, a.b, b.a, b.b) <= reach * reach;
}
// The remaining pairs are the ones above with their sides swapped.
bool Touch(const OrientedBox& box, const Sphere& s) { return Touch(s, box); }
bool Touch(const Capsule& c, const Sphere& s) { return Touch(s, c); }
bool Touch(const Capsule& c, const OrientedBox& box) { return Touch(box, c); }

}  // namespace

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float lengthSquared = LengthSquared(ab);
  // A segment of almost no length is taken as its start, which avoids dividing by zero.
  if (lengthSquared <= kParallel) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.f, 1.f);
}

std::optional<ShapeHit> RayTest(const Ray& ray, const Sphere& sphere, float maxDistance) {
  const Vec3 m = ray.origin - sphere.center;
  const float b = glm::dot(m, ray.direction);
  const float c = LengthSquared(m) - sphere.radius * sphere.radius;
  // Refuses an origin inside the sphere and a ray heading away from its centre.
  if (c < 0 || b > 0) return std::nullopt;
  const float discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  // The smaller root is the entry point; rounding could push it just below zero for an origin on
  // the surface.
  const float distance = std::max(-b - std::sqrt(discriminant), 0.f);
  if (distance > maxDistance) return std::nullopt;
  return ShapeHit{distance, Normalized(ray.At(distance) - sphere.center)};
}

std::optional<ShapeHit> RayTest(const Ray& ray, const OrientedBox& box, float maxDistance) {
  const Quat toLocal = glm::conjugate(box.rotation);
  const Vec3 origin = toLocal * (ray.origin - box.center), direction = toLocal * ray.direction;
  float entry = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
  Vec3 entryNormal;
  for (int axis = 0; axis < 3; ++axis) {
    const float half = box.halfExtents[axis];
    if (std::abs(direction[axis]) < kParallel) {
      if (std::abs(origin[axis]) > half) return std::nullopt;
      continue;
    }
    float near = (-half - origin[axis]) / direction[axis], far = (half - origin[axis]) / direction[axis];
    if (near > far) std::swap(near, far);
    // The face entered last is the one the ray really hits, so its normal replaces the earlier
    // one. From (-4, 0, 0) along +x into half extents of 1, entry is 3 and the normal -x.
    if (near > entry) {
      entry = near;
      entryNormal = {};
      entryNormal[axis] = direction[axis] > 0 ? -1.f : 1.f;
    }
    exit = std::min(exit, far);
    if (entry > exit) return std::nullopt;
  }
  // A negative entry means the ray starts inside the box, or the box lies behind it.
  if (entry < 0 || entry > maxDistance) return std::nullopt;
  return ShapeHit{entry, box.rotation * entryNormal};
}

std::optional<ShapeHit> RayTest(const Ray& ray, const Capsule& capsule, float maxDistance) {
  const float radiusSquared = capsule.radius * capsule.radius;
  // Checked against the whole capsule first: an origin in the middle of the side lies outside both
  // end spheres and would otherwise hit one of them from within.
  if (LengthSquared(ray.origin - ClosestPointOnSegment(ray.origin, capsule.a, capsule.b)) < radiusSquared) {
    return std::nullopt;
  }
  // The capsule is the union of its side and two end spheres; from outside, the ray enters it where it
  // first enters one of them (the side's flat ends lie inside the spheres, so only its curved wall counts).
  std::optional<ShapeHit> best;
  const auto keep = [&](std::optional<ShapeHit> hit) {
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  };
  keep(RayTest(ray, Sphere{capsule.a, capsule.radius}, maxDistance));
  keep(RayTest(ray, Sphere{capsule.b, capsule.radius}, maxDistance));
  const Vec3 axis = capsule.b - capsule.a;
  const float length = glm::length(axis);
  if (length > kParallel) {
    const Vec3 unit = axis / length;
    const Vec3 m = ray.origin - capsule.a;
    // Removing the parts along the axis turns the side into a circle test in the plane across it.
    // The direction left over is no longer a unit vector, hence the `a` in the quadratic.
    const Vec3 mAcross = m - unit * glm::dot(m, unit);
    const Vec3 dAcross = ray.direction - unit * glm::dot(ray.direction, unit);
    const float a = LengthSquared(dAcross), b = glm::dot(mAcross, dAcross);
    const float c = LengthSquared(mAcross) - radiusSquared;
    const float discriminant = b * b - a * c;
    // A ray along the axis has almost nothing left across it and can only enter through the end
    // spheres.
    if (a > kParallel && discriminant >= 0) {
      const float distance = (-b - std::sqrt(discriminant)) / a;
      const float along = glm::dot(m + ray.direction * distance, unit);
      // The quadratic describes an endless cylinder, so hits beyond either end of the segment are
      // thrown out.
      if (distance >= 0 && distance <= maxDistance && along >= 0 && along <= length) {
        keep(ShapeHit{distance, Normalized(mAcross + dAcross * distance)});
      }
    }
  }
  return best;
}

std::optional<ShapeHit> RayTest(const Ray& ray, const Shape& shape, float maxDistance) {
  return std::visit([&](const auto& s) { return RayTest(ray, s, maxDistance); }, shape);
}

bool Overlaps(const Shape& a, const Shape& b) {
  return std::visit([](const auto& x, const auto& y) { return Touch(x, y); }, a, b);
}

Bounds BoundsOf(const Shape& shape) {
  struct Visitor {
    Bounds operator()(const Sphere& s) const { return {s.center, Vec3{2 * s.radius}}; }
    Bounds operator()(const OrientedBox& box) const {
      const glm::mat3 axes = glm::mat3_cast(box.rotation);
      Vec3 reach;
      // Each turned axis adds its absolute share to the reach. Half extents of 1 turned 45 degrees
      // about z reach 0.707 + 0.707 = 1.414 along x and y.
      for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * box.halfExtents[i];
      return {box.center, 2.f * reach};
    }
    Bounds operator()(const Capsule& c) const {
      return Bounds::FromCorners(glm::min(c.a, c.b) - c.radius, glm::max(c.a, c.b) + c.radius);
    }
  };
  return std::visit(Visitor{}, shape);
}

}  // namespace tarnbury
