// Boxes and rectangles: copies with one coordinate or size replaced, growing, scaling, merging,
// containment and random points inside or on the outline.
#pragma once

#include <array>

#include "engine/base/math.h"

namespace tarnbury {

struct BoundsExtension {
  // min, then x, then y, then z varying as the corners of a unit cube are usually numbered.
  static std::array<Vec3, 8> GetVertices(const Bounds& self);
  // The rectangle of the box's x and y, centred where the box is.
  static Rect ToRect(const Bounds& self);
  static Bounds NewX(Bounds self, float x) { return self.center.x = x, self; }
  static Bounds NewY(Bounds self, float y) { return self.center.y = y, self; }
  static Bounds NewZ(Bounds self, float z) { return self.center.z = z, self; }
  static Bounds NewXY(Bounds self, float x, float y) { return NewY(NewX(self, x), y); }
  static Bounds NewXZ(Bounds self, float x, float z) { return NewZ(NewX(self, x), z); }
  static Bounds NewYZ(Bounds self, float y, float z) { return NewZ(NewY(self, y), z); }
  static Bounds NewW(Bounds self, float width) { return self.size.x = width, self; }
  static Bounds NewH(Bounds self, float height) { return self.size.y = height, self; }
  static Bounds NewD(Bounds self, float depth) { return self.size.z = depth, self; }
  static Bounds NewWH(Bounds self, float width, float height) { return NewH(NewW(self, width), height); }
  static Bounds NewWD(Bounds self, float width, float depth) { return NewD(NewW(self, width), depth); }
  static Bounds NewHD(Bounds self, float height, float depth) { return NewD(NewH(self, height), depth); }
  static Bounds NewCenter(Bounds self, Vec3 center) { return self.center = center, self; }
  static Bounds NewSize(Bounds self, Vec3 size) { return self.size = size, self; }
  // From min - minCornerOffset to max + maxCornerOffset; negative offsets shrink it.
  static Bounds GetZoomed(const Bounds& self, Vec3 minCornerOffset, Vec3 maxCornerOffset) {
    return Bounds::FromCorners(self.min() - minCornerOffset, self.max() + maxCornerOffset);
  }
  static Bounds GetZoomed(const Bounds& self, Vec3 cornerOffset) {
    return GetZoomed(self, cornerOffset, cornerOffset);
  }
  static Bounds GetZoomed(const Bounds& self, float offset) { return GetZoomed(self, Vec3(offset)); }
  static Bounds GetScaled(const Bounds& self, float scaleX, float scaleY, float scaleZ) {
    return {self.center, self.size * Vec3{scaleX, scaleY, scaleZ}};
  }
  static Bounds GetScaled(const Bounds& self, Vec3 scale) {
    return GetScaled(self, scale.x, scale.y, scale.z);
  }
  static Bounds GetScaled(const Bounds& self, float scale) { return GetScaled(self, scale, scale, scale); }
  static Bounds GetMerged(const Bounds& self, Vec3 point) {
    return Bounds::FromCorners(glm::min(self.min(), point), glm::max(self.max(), point));
  }
  static Bounds GetMerged(const Bounds& self, const Bounds& other) {
    return Bounds::FromCorners(glm::min(self.min(), other.min()), glm::max(self.max(), other.max()));
  }
  static bool Contains(const Bounds& source, const Bounds& target) {
    return source.Contains(target.min()) && source.Contains(target.max());
  }
  // The length of the twelve edges.
  static float GetPerimeter(const Bounds& self) { return 4 * (self.size.x + self.size.y + self.size.z); }
  static Vec3 RandomPosition(const Bounds& self);
  // On one of the six faces, each equally likely whatever its area.
  static Vec3 RandomPositionOnEdge(const Bounds& self);
};

struct RectExtension {
  // min, (max.x, min.y), max, (min.x, max.y).
  static std::array<Vec2, 4> GetVertices(const Rect& self);
  static Bounds ToBounds(const Rect& self) {
    return {{self.center().x, self.center().y, 0}, {self.width, self.height, 0}};
  }
  static Rect NewX(Rect self, float x) { return self.x = x, self; }
  static Rect NewY(Rect self, float y) { return self.y = y, self; }
  static Rect NewXY(Rect self, float x, float y) { return NewY(NewX(self, x), y); }
  static Rect NewW(Rect self, float width) { return self.width = width, self; }
  static Rect NewH(Rect self, float height) { return self.height = height, self; }
  static Rect NewWH(Rect self, float width, float height) { return NewH(NewW(self, width), height); }
  static Rect NewSize(Rect self, Vec2 size) { return NewWH(self, size.x, size.y); }
  // The same size, centred on `center`.
  static Rect NewCenter(const Rect& self, Vec2 center) {
    return {center.x - self.width / 2, center.y - self.height / 2, self.width, self.height};
  }
  static Rect GetZoomed(const Rect& self, Vec2 minCornerOffset, Vec2 maxCornerOffset) {
    return Rect::FromCorners(self.min() - minCornerOffset, self.max() + maxCornerOffset);
  }
  static Rect GetZoomed(const Rect& self, Vec2 cornerOffset) {
    return GetZoomed(self, cornerOffset, cornerOffset);
  }
  static Rect GetZoomed(const Rect& self, float size) { return GetZoomed(self, Vec2(size)); }
  static Rect GetScaled(const Rect& self, float scaleX, float scaleY) {
    const Vec2 c = self.center();
    return {c.x - self.width * scaleX / 2, c.y - self.height * scaleY / 2, self.width * scaleX,
            self.height * scaleY};
  }
  static Rect GetScaled(const Rect& self, Vec2 scale) { return GetScaled(self, scale.x, scale.y); }
  static Rect GetScaled(const Rect& self, float scale) { return GetScaled(self, scale, scale); }
  static Rect GetMerged(const Rect& self, Vec2 point) {
    return Rect::FromCorners(glm::min(self.min(), point), glm::max(self.max(), point));
  }
  static Rect GetMerged(const Rect& self, const Rect& other) {
    return Rect::FromCorners(glm::min(self.min(), other.min()), glm::max(self.max(), other.max()));
  }
  static bool Contains(const Rect& source, const Rect& target) {
    return source.Contains(target.min()) && source.Contains(target.max());
  }
  // Exactly one of the target's corners min and max lies inside: a rectangle wholly inside gives false.
  static bool Intersects(const Rect& source, const Rect& target) {
    return source.Contains(target.min()) != source.Contains(target.max());
  }
  static float GetPerimeter(const Rect& self) { return 2 * self.width + 2 * self.height; }
  static Vec2 RandomPosition(const Rect& self);
  // Uniform along the outline. Throws for a rectangle without width or height.
  static Vec2 RandomPositionOnEdge(const Rect& self);
};

}  // namespace tarnbury
