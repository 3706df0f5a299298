/*
 * Works out how far, in which unit direction and around which point one shape must be pushed to
 * leave another. Penetrate hands both variants to std::visit, and a visitor picks the routine for
 * that pair of types. A capsule is first reduced to a ball at the one point of its segment that
 * matters. Swapped pairs reuse the same routine with the normal negated, so the normal moves the
 * first argument out of the second. The plane has its own parallel routines, plus a point test and
 * bounds. Nothing here keeps state between calls.
 */
#include "engine/physics/contact.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tarnbury {
namespace {

// DirectionOr compares this with a plain length, the ball, circle and segment routines with a
// squared one, where it means a length of about 0.0001.
constexpr float kTiny = 1e-8f;

float LengthSquared(Vec3 v) { return glm::dot(v, v); }

// A direction that is never zero: `v` made a unit vector, or `fallback` when `v` has no length.
Vec3 DirectionOr(Vec3 v, Vec3 fallback) {
  const float length = glm::length(v);
  return length > kTiny ? v / length : fallback;
}
Vec2 DirectionOr(Vec2 v, Vec2 fallback) {
  const float length = glm::length(v);
  return length > kTiny ? v / length : fallback;
}

// Depth and point describe the overlap itself, so only the normal depends on which shape comes
// first.
Penetration Flipped(Penetration p) {
  p.normal = -p.normal;
  return p;
}

std::optional<Penetration> Balls(Vec3 a, float ra, Vec3 b, float rb) {
  const Vec3 apart = a - b;
  const float reach = ra + rb;
  // Squares spare distant pairs the root. Balls that just touch pass this test and yield depth 0.
  if (LengthSquared(apart) > reach * reach) return std::nullopt;
  const float distance = glm::length(apart);
  // Coincident centres: straight up, the way a body resting on something would leave it.
  const Vec3 normal = DirectionOr(apart, kUp);
  return Penetration{normal, reach - distance, b + normal * (rb - (reach - distance) / 2)};
}

std::optional<Penetration> BallBox(Vec3 center, float radius, const OrientedBox& box) {
  // The conjugate undoes a rotation only while the quaternion has unit length. In the box's own
  // space the box is axis-aligned and centred on zero.
  const Vec3 local = glm::conjugate(box.rotation) * (center - box.center);
  const Vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const Vec3 outside = local - nearest;
  // A centre inside the box is its own nearest point, which leaves no direction to push along.
  // That case, and a centre practically on a face, goes to the face search below.
  if (LengthSquared(outside) > kTiny) {
    const float distance = glm::length(outside);
    if (distance > radius) return std::nullopt;
    return Penetration{box.rotation * (outside / distance), radius - distance,
                       box.center + box.rotation * nearest};
  }
  // The centre is inside the box: out through the nearest face.
  int axis = 0;
  float least = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // With half extents (1, 2, 1) and a centre at (0.2, 0, 0.7) the rooms are 0.8, 2 and 0.3, so
    // the way out is +z. On a tie the earlier axis stays.
    const float room = box.halfExtents[i] - std::abs(local[i]);
    if (room < least) least = room, axis = i;
  }
  Vec3 normal{0};
  normal[axis] = local[axis] < 0 ? -1.f : 1.f;
  // `least` brings the centre to the face, and the radius then brings out the rest of the ball.
  return Penetration{box.rotation * normal, least + radius, center};
}

// The parameters of the nearest points of two segments.
std::pair<float, float> NearestOnSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  // A segment shrunk to a point has no direction. These exits keep the divisions by a and e below
  // away from zero.
  if (a <= kTiny && e <= kTiny) return {0.f, 0.f};
  if (a <= kTiny) return {0.f, std::clamp(f / e, 0.f, 1.f)};
  const float c = glm::dot(d1, r);
  if (e <= kTiny) return {std::clamp(-c / a, 0.f, 1.f), 0.f};
  const float b = glm::dot(d1, d2), denominator = a * e - b * b;
  // For parallel segments the denominator vanishes and many points are equally near, so the middle
  // of the first one is the starting guess.
  float s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.f, 1.f) : 0.5f;
  float t = (b * s + f) / e;
  // When t falls off the second segment it is pinned to that end, and s must be solved again for
  // the pinned point. Segments (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0) give t = -0.5, so t becomes 0
  // and s becomes 4/16 = 0.25.
  if (t < 0) {
    t = 0, s = std::clamp(-c / a, 0.f, 1.f);
  } else if (t > 1) {
    t = 1, s = std::clamp((b - c) / a, 0.f, 1.f);
  }
  return {s, t};
}

// The point of a segment that lies deepest in, or nearest to, a box: the distance to a convex box is
// convex along the segment, and among points inside it the one farthest from the faces is taken.
Vec3 SegmentPointNearBox(Vec3 a, Vec3 b, const OrientedBox& box) {
  // Outside the box the cost is the distance to it; inside it is minus the room to the nearest
  // face. The lowest cost is therefore the nearest point or the deepest one.
  const auto cost = [&](float t) {
    const Vec3 local = glm::conjugate(box.rotation) * (LerpUnclamped(a, b, t) - box.center);
    const Vec3 outside = glm::max(glm::abs(local) - box.halfExtents, Vec3{0});
    if (LengthSquared(outside) > 0) return glm::length(outside);
    const Vec3 room = box.halfExtents - glm::abs(local);
    return -std::min({room.x, room.y, room.z});
  };
  // Golden-section search: a step keeps about 0.618 of the interval, so 40 steps leave some 4e-9
  // of it. It relies on the cost having a single valley along the segment.
  constexpr float kRatio = 0.6180339887f;
  float low = 0, high = 1;
  for (int step = 0; step < 40; ++step) {
    const float x1 = high - kRatio * (high - low), x2 = low + kRatio * (high - low);
    if (cost(x1) < cost(x2))
      high = x2;
    else
      low = x1;
  }
  float best = (low + high) / 2;
  // The search only closes in on an end without reaching it, so both ends are tried outright.
  for (float end : {0.f, 1.f})
    if (cost(end) < cost(best)) best = end;
  return LerpUnclamped(a, b, best);
}

// Separating axis test: two boxes are apart exactly when their projections miss each other on a
// face axis of either box or on a cross product of their edges. If none separates them, the axis
// with the least overlap gives the shortest push.
std::optional<Penetration> Boxes(const OrientedBox& a, const OrientedBox& b) {
  const glm::mat3 axesA = glm::mat3_cast(a.rotation), axesB = glm::mat3_cast(b.rotation);
  const Vec3 offset = a.center - b.center;
  float least = std::numeric_limits<float>::infinity();
  Vec3 normal = kUp;
  const auto test = [&](Vec3 axis) {
    // Parallel edges have a cross product near zero, which cannot be normalized. Such an axis
    // counts as not separating, since the face axes already cover that case.
    if (LengthSquared(axis) < 1e-6f) return true;
    axis = glm::normalize(axis);
    float reach = 0;
    for (int i = 0; i < 3; ++i) {
      // Sums the half lengths of both boxes as seen along the axis. Two aligned boxes of half
      // extent 1, with centres 1.5 apart on x, reach 2 and overlap by 0.5.
      reach += std::abs(glm::dot(axesA[i], axis)) * a.halfExtents[i];
      reach += std::abs(glm::dot(axesB[i], axis)) * b.halfExtents[i];
    }
    const float along = glm::dot(offset, axis);
    const float overlap = reach - std::abs(along);
    if (overlap < 0) return false;
    // Face axes are tried first and keep ties, so a box resting on another is pushed straight up.
    if (overlap < least - 1e-5f) {
      least = overlap;
      // Turned to point from b towards a, the way a has to move.
      normal = along < 0 ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(axesB[i])) return std::nullopt;
  for (int i = 0; i < 3; ++i)
    if (!test(axesA[i])) return std::nullopt;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(axesA[i], axesB[j]))) return std::nullopt;
  // The point of a that reaches farthest into b, moved half the depth back: inside the touching region.
  Vec3 deepest = a.center;
  for (int i = 0; i < 3; ++i) {
    const float facing = glm::dot(axesA[i], normal);
    // An axis almost at right angles to the normal is left out, so a box lying flat gives the
    // middle of its face rather than an arbitrary corner.
    if (std::abs(facing) > 1e-3f) deepest -= axesA[i] * a.halfExtents[i] * (facing > 0 ? 1.f : -1.f);
  }
  return Penetration{normal, least, deepest + normal * (least / 2)};
}

// An exact overload wins over the template, which merely swaps the sides and calls again. A new
// shape therefore needs an overload for itself and one for its pairing with each other shape, or
// the template would call itself without end.
struct Visitor {
  std::optional<Penetration> operator()(const Sphere& a, const Sphere& b) const {
    return Balls(a.center, a.radius, b.center, b.radius);
  }
  std::optional<Penetration> operator()(const Sphere& a, const OrientedBox& b) const {
    return BallBox(a.center, a.radius, b);
  }
  std::optional<Penetration> operator()(const Sphere& a, const Capsule& b) const {
    return Balls(a.center, a.radius, ClosestPointOnSegment(a.center, b.a, b.b), b.radius);
  }
  std::optional<Penetration> operator()(const OrientedBox& a, const OrientedBox& b) const {
    return Boxes(a, b);
  }
  std::optional<Penetration> operator()(const Capsule& a, const OrientedBox& b) const {
    return BallBox(SegmentPointNearBox(a.a, a.b, b), a.radius, b);
  }
  std::optional<Penetration> operator()(const Capsule& a, const Capsule& b) const {
    const auto [s, t] = NearestOnSegments(a.a, a.b, b.a, b.b);
    return Balls(LerpUnclamped(a.a, a.b, s), a.radius, LerpUnclamped(b.a, b.b, t), b.radius);
  }
  // The other pairs are those above with their sides swapped.
  template <class A, class B>
  std::optional<Penetration> operator()(const A& a, const B& b) const {
    const auto p = (*this)(b, a);
    return p ? std::optional(Flipped(*p)) : std::nullopt;
  }
};

// Turns counter-clockwise: (1, 0) by 90 degrees becomes (0, 1). The negated angle takes a vector
// back into a box's own axes.
Vec2 Rotated(Vec2 v, float degrees) {
  const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

std::optional<Penetration2D> Circles(const Circle2D& a, const Circle2D& b) {
  const Vec2 apart = a.center - b.center;
  const float reach = a.radius + b.radius;
  if (glm::dot(apart, apart) > reach * reach) return std::nullopt;
  const float distance = glm::length(apart);
  const Vec2 normal = DirectionOr(apart, Vec2{0, 1});
  return Penetration2D{normal, reach - distance, b.center + normal * (b.radius - (reach - distance) / 2)};
}

// The plane's counterpart of BallBox, including the separate way out for a centre inside the box.
std::optional<Penetration2D> CircleBox(const Circle2D& c, const Box2D& box) {
  const Vec2 local = Rotated(c.center - box.center, -box.angle);
  const Vec2 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const Vec2 outside = local - nearest;
  if (glm::dot(outside, outside) > kTiny) {
    const float distance = glm::length(outside);
    if (distance > c.radius) return std::nullopt;
    return Penetration2D{Rotated(outside / distance, box.angle), c.radius - distance,
                         box.center + Rotated(nearest, box.angle)};
  }
  const Vec2 room = box.halfExtents - glm::abs(local);
  // Equal room on both axes picks y, so a circle at the centre of a square leaves along the box's
  // own up axis.
  const int axis = room.x < room.y ? 0 : 1;
  Vec2 normal{0};
  normal[axis] = local[axis] < 0 ? -1.f : 1.f;
  return Penetration2D{Rotated(normal, box.angle), room[axis] + c.radius, c.center};
}

// The same separating axis test with four face axes; in the plane there are no edge pairs to
// cross. b's axes come first and win near ties.
std::optional<Penetration2D> Boxes2D(const Box2D& a, const Box2D& b) {
  const Vec2 axes[] = {Rotated({1, 0}, b.angle), Rotated({0, 1}, b.angle), Rotated({1, 0}, a.angle),
                       Rotated({0, 1}, a.angle)};
  const Vec2 offset = a.center - b.center;
  float least = std::numeric_limits<float>::infinity();
  Vec2 normal{0, 1};
  for (Vec2 axis : axes) {
    const auto reach = [&](const Box2D& box) {
      return std::abs(glm::dot(Rotated({1, 0}, box.angle), axis)) * box.halfExtents.x +
             std::abs(glm::dot(Rotated({0, 1}, box.angle), axis)) * box.halfExtents.y;
    };
    const float along = glm::dot(offset, axis);
    const float overlap = reach(a) + reach(b) - std::abs(along);
    if (overlap < 0) return std::nullopt;
    if (overlap < least - 1e-5f) least = overlap, normal = along < 0 ? -axis : axis;
  }
  // Halfway between the centres' projections onto the touching region.
  const Vec2 point = glm::clamp(a.center - normal * (least / 2), BoundsOf(b).min(), BoundsOf(b).max());
  return Penetration2D{normal, least, point};
}

struct Visitor2D {
  std::optional<Penetration2D> operator()(const Circle2D& a, const Circle2D& b) const {
    return Circles(a, b);
  }
  std::optional<Penetration2D> operator()(const Circle2D& a, const Box2D& b) const { return CircleBox(a, b); }
  std::optional<Penetration2D> operator()(const Box2D& a, const Box2D& b) const { return Boxes2D(a, b); }
  // CircleBox pushes the circle, which is the second shape here, so the normal is turned round to
  // push the box.
  std::optional<Penetration2D> operator()(const Box2D& a, const Circle2D& b) const {
    auto p = CircleBox(b, a);
    if (p) p->normal = -p->normal;
    return p;
  }
};

}  // namespace

std::optional<Penetration> Penetrate(const Shape& a, const Shape& b) { return std::visit(Visitor{}, a, b); }

std::optional<Penetration2D> Penetrate(const Shape2D& a, const Shape2D& b) {
  return std::visit(Visitor2D{}, a, b);
}

bool Contains(const Shape2D& shape, Vec2 point) {
  if (const auto* c = std::get_if<Circle2D>(&shape)) {
    const Vec2 d = point - c->center;
    // A point exactly on the edge counts as inside, for circles and boxes alike.
    return glm::dot(d, d) <= c->radius * c->radius;
  }
  const Box2D& box = std::get<Box2D>(shape);
  // Folding with abs lets one comparison per axis serve both opposite sides.
  const Vec2 local = glm::abs(Rotated(point - box.center, -box.angle));
  return local.x <= box.halfExtents.x && local.y <= box.halfExtents.y;
}

Rect BoundsOf(const Shape2D& shape) {
  if (const auto* c = std::get_if<Circle2D>(&shape))
    return Rect::FromCorners(c->center - Vec2{c->radius}, c->center + Vec2{c->radius});
  const Box2D& box = std::get<Box2D>(shape);
  const Vec2 x = Rotated({box.halfExtents.x, 0}, box.angle), y = Rotated({0, box.halfExtents.y}, box.angle);
  // The turned half axes add up to the farthest corner in x and in y. Half extents (2, 1) turned
  // by 90 degrees reach (1, 2).
  const Vec2 reach = glm::abs(x) + glm::abs(y);
  return Rect::FromCorners(box.center - reach, box.center + reach);
}

}  // namespace tarnbury
