/*
 * Lists the corners of boxes and rectangles and picks random points in or on them. The two outline
 * picks work differently: a box takes a point inside and pushes it onto a face, while a rectangle
 * makes one weighted roll along its four sides and turns the distance into a point.
 */
#include "util/ext/geometry_extension.h"

#include <stdexcept>

#include "util/random_source.h"
#include "util/zor_random.h"

namespace tarnbury {

std::array<Vec3, 8> BoundsExtension::GetVertices(const Bounds& self) {
  const Vec3 a = self.min(), b = self.max();
  // The face at min z comes first, and corner i + 4 lies straight across from corner i in z.
  return {Vec3{a.x, a.y, a.z}, Vec3{b.x, a.y, a.z}, Vec3{b.x, b.y, a.z}, Vec3{a.x, b.y, a.z},
          Vec3{a.x, a.y, b.z}, Vec3{b.x, a.y, b.z}, Vec3{b.x, b.y, b.z}, Vec3{a.x, b.y, b.z}};
}

Rect BoundsExtension::ToRect(const Bounds& self) {
  return {self.center.x - self.size.x / 2, self.center.y - self.size.y / 2, self.size.x, self.size.y};
}

Vec3 BoundsExtension::RandomPosition(const Bounds& self) {
  const Vec3 a = self.min(), b = self.max();
  // The draws run x, y, z; another order would give other points for the same random sequence.
  const float x = GameRandom().Range(a.x, b.x);
  const float y = GameRandom().Range(a.y, b.y);
  const float z = GameRandom().Range(a.z, b.z);
  return {x, y, z};
}

Vec3 BoundsExtension::RandomPositionOnEdge(const Bounds& self) {
  Vec3 p = RandomPosition(self);
  const Vec3 a = self.min(), b = self.max();
  // Overwriting one coordinate keeps the other two random, so the point is spread evenly over the
  // chosen face. Rolls 0 to 2 take the max faces, the rest the min faces.
  switch (GameRandom().Range(0, 6)) {
    case 0:
      p.x = b.x;
      break;
    case 1:
      p.y = b.y;
      break;
    case 2:
      p.z = b.z;
      break;
    case 3:
      p.x = a.x;
      break;
    case 4:
      p.y = a.y;
      break;
    default:
      p.z = a.z;
      break;
  }
  return p;
}

std::array<Vec2, 4> RectExtension::GetVertices(const Rect& self) {
  return {self.min(), Vec2{self.max().x, self.min().y}, self.max(), Vec2{self.min().x, self.max().y}};
}

Vec2 RectExtension::RandomPosition(const Rect& self) {
  const float x = GameRandom().Range(self.min().x, self.max().x);
  const float y = GameRandom().Range(self.min().y, self.max().y);
  return {x, y};
}

Vec2 RectExtension::RandomPositionOnEdge(const Rect& self) {
  float weights[] = {self.width, self.height, self.width, self.height};
  float r = 0;
  // The weights are the bottom, right, top and left sides, and `r` counts from the start of the
  // whole outline, so each case subtracts the sides before its own. On a 4 by 2 rectangle, r = 5
  // falls on the right side, 1 below the top corner.
  const int edge = ZorRandom::GetRoll(weights, r);
  const Vec2 a = self.min(), b = self.max();
  switch (edge) {
    case 0:
      return {a.x + r, a.y};
    case 1:
      return {b.x, b.y - (r - self.width)};
    case 2:
      return {b.x - (r - self.width - self.height), b.y};
    case 3:
      return {a.x, a.y + (r - 2 * self.width - self.height)};
    default:
      throw std::logic_error("unexpected result");
  }
}

}  // namespace tarnbury
