// How deep two solid shapes cut into each other, in 3D and in the plane, so that bodies can be pushed apart
// and report where they touch.
#pragma once

#include <optional>
#include <variant>

#include "engine/base/math.h"
#include "engine/physics/shapes.h"

namespace tarnbury {

// `normal` is the unit direction that moves the first shape out of the second, `depth` how far it must move
// (0 when they just touch), and `point` a point of the touching region.
struct Penetration {
  Vec3 normal{0, 1, 0};
  float depth = 0;
  Vec3 point{0};
};

// Nothing when the shapes are apart. Shapes whose centres coincide still get a finite normal.
std::optional<Penetration> Penetrate(const Shape& a, const Shape& b);

// Shapes of the plane: a circle, and a box turned by `angle` degrees counter-clockwise.
struct Circle2D {
  Vec2 center{0};
  float radius = 0.5f;
};
struct Box2D {
  Vec2 center{0};
  Vec2 halfExtents{0.5f};
  float angle = 0;
};
using Shape2D = std::variant<Circle2D, Box2D>;

struct Penetration2D {
  Vec2 normal{0, 1};
  float depth = 0;
  Vec2 point{0};
};

std::optional<Penetration2D> Penetrate(const Shape2D& a, const Shape2D& b);
bool Contains(const Shape2D& shape, Vec2 point);
// The axis-aligned rectangle around the shape.
Rect BoundsOf(const Shape2D& shape);

}  // namespace tarnbury
