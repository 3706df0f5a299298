/*
 * Builds the geometry of sprites and plain textures, and answers whether a pointer lands on a
 * visible enough part of them. Image::Emit takes the rectangle from DrawRect and picks a path by
 * type; the paths end in quads or, for radial fills, in a fan over RadialFillPolygon. Hit tests go
 * the other way: SpritePoint turns a local point into a fraction of the sprite, SpriteUv turns
 * that into texture coordinates, and AlphaMap::At reads the alpha there. Fractions run with y up
 * while texture rows run down, so the flip belongs to the step from fraction to uv.
 */
#include "engine/widgets/image.h"

#include "engine/scene/object.h"

namespace tarnbury {

namespace {

// A tiled image draws at most this many tiles, so that a tiny sprite on a large rectangle stays cheap.
constexpr int kMaxTiles = 4096;
// Used both as a tolerance for lengths and as a floor for divisors such as pixelsPerUnit.
constexpr float kNear = 1e-4f;

// An axis without extent gives 0 instead of dividing by zero.
Vec2 Fraction(Rect rect, Vec2 point) {
  return {rect.width > 0 ? (point.x - rect.x) / rect.width : 0,
          rect.height > 0 ? (point.y - rect.y) / rect.height : 0};
}

// Texture coordinates of a point of the sprite given as fractions with y up.
Vec2 SpriteUv(const Sprite* sprite, Vec2 fraction) {
  const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
  return {uv.x + fraction.x * uv.width, uv.y + (1 - fraction.y) * uv.height};
}

// Where the ray from `from` along `direction` leaves the rectangle.
Vec2 Exit(Rect rect, Vec2 from, Vec2 direction) {
  // For each axis only the side the ray heads towards is a candidate, and the nearest one wins. In
  // a 10 by 4 rectangle at the origin, a ray from (5, 2) along (1, 0) gets t = 5 and leaves at
  // (10, 2).
  float t = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 2; ++axis) {
    if (direction[axis] > kNear) t = std::min(t, (rect.max()[axis] - from[axis]) / direction[axis]);
    if (direction[axis] < -kNear) t = std::min(t, (rect.min()[axis] - from[axis]) / direction[axis]);
  }
  // An untouched t means the direction has no usable length, so the start is returned. A negative
  // t, from a start already beyond the side, is held at 0.
  return t == std::numeric_limits<float>::max() ? from : from + direction * std::max(t, 0.f);
}

Vec2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

}  // namespace

float AlphaMap::At(Vec2 uv) const {
  // Absent or too short data reads as opaque. The cast comes before the product so that large
  // sizes do not overflow int.
  if (width <= 0 || height <= 0 || values.size() < static_cast<std::size_t>(width) * height) return 1;
  // The clamp matters at the far edge: u = 1 with width 4 gives column 4, which becomes 3.
  const int x = std::clamp(static_cast<int>(uv.x * width), 0, width - 1);
  const int y = std::clamp(static_cast<int>(uv.y * height), 0, height - 1);
  return values[static_cast<std::size_t>(y) * width + x] / 255.f;
}

std::vector<Vec2> RadialFillPolygon(Rect rect, Vec2 center, float startDegrees, float degrees,
                                    bool clockwise) {
  if (degrees <= 0 || rect.width <= 0 || rect.height <= 0) return {};
  // More than a full turn would cover part of the rectangle twice.
  degrees = std::min(degrees, 360.f);
  // The sign lets both directions share one measure: degrees travelled from the start.
  const float turn = clockwise ? -1.f : 1.f;
  struct Corner {
    float along;
    Vec2 point;
  };
  std::vector<Corner> corners;
  for (Vec2 corner :
       {rect.min(), Vec2{rect.x + rect.width, rect.y}, rect.max(), Vec2{rect.x, rect.y + rect.height}}) {
    const Vec2 offset = corner - center;
    // A corner that is itself the pivot, as in Radial90, has no angle.
    if (glm::length(offset) < kNear) continue;
    // For a square filled clockwise from 270 degrees, the bottom left corner lies at -135, so
    // -(-135 - 270) = 405 wraps to 45: it is passed after 45 degrees.
    float along = Repeat(turn * (std::atan2(offset.y, offset.x) * kRadToDeg - startDegrees), 360);
    // Rounding can put a corner lying on the start ray just behind it, which wraps to nearly 360;
    // left so, it would be added at the end of a full sweep.
    if (along > 360 - 1e-3f) along = 0;
    // Corners on either end ray are left out because the Exit points below already supply them;
    // keeping them would add triangles without area.
    if (along > 1e-3f && along < degrees - 1e-3f) corners.push_back({along, corner});
  }
  std::sort(corners.begin(), corners.end(),
            [](const Corner& a, const Corner& b) { return a.along < b.along; });
  // The pivot has to come first: EmitFilled fans its triangles out from vertex 0. The outline then
  // follows in sweep order, and a full turn ends on the point where it began.
  std::vector<Vec2> polygon{center, Exit(rect, center, Direction(startDegrees))};
  for (const Corner& corner : corners) polygon.push_back(corner.point);
  polygon.push_back(Exit(rect, center, Direction(startDegrees + turn * degrees)));
  return polygon;
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
  sprite_ = std::move(sprite);
  SetVerticesDirty();
  // The preferred size comes from the sprite, so layout has to run again as well as the mesh.
  SetLayoutDirty();
}
void Image::SetType(Type type) {
  type_ = type;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}
void Image::SetFillOrigin(FillOrigin origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // Clamping before the comparison means that 1.5 on an already full image changes nothing and
  // leaves the mesh alone.
  amount = Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
  preserveAspect_ = preserve;
  SetVerticesDirty();
}

std::optional<Vec2> Image::PreferredSize() const {
  if (!sprite_) return std::nullopt;
  // Pixels to canvas units: 100 pixels at 2 per unit prefer 50.
  return sprite_->size / std::max(sprite_->pixelsPerUnit, kNear);
}

Rect Image::DrawRect() const {
  RectTransform* own = rectTransform();
  if (!own) return {};
  Rect rect = own->rect();
  // Sliced and tiled images fill whatever rectangle they get, so the aspect is kept only for the
  // other two types.
  const bool keeps = preserveAspect_ && sprite_ && (type_ == Type::Simple || type_ == Type::Filled);
  if (!keeps || sprite_->size.x <= 0 || sprite_->size.y <= 0 || rect.width <= 0 || rect.height <= 0)
    return rect;
  const float aspect = sprite_->size.x / sprite_->size.y;
  // The rectangle is too wide, so width is cut and the rest split evenly: a square sprite in 200
  // by 100 becomes 100 wide and moves right by 50. The other branch does the same for height.
  if (rect.width / rect.height > aspect) {
    const float width = rect.height * aspect;
    rect.x += (rect.width - width) / 2;
    rect.width = width;
  } else {
    const float height = rect.width / aspect;
    rect.y += (rect.height - height) / 2;
    rect.height = height;
  }
  return rect;
}

void Image::Emit(GraphicSink& sink) const {
  const Rect rect = DrawRect();
  const Color color = drawColor();
  switch (type_) {
    case Type::Simple:
      break;
    case Type::Sliced:
      // Without a sprite there are no borders or tiles to work from, so these two types fall
      // through to the plain quad below.
      if (sprite_) return EmitSliced(sink, rect, color);
      break;
    case Type::Tiled:
      if (sprite_) return EmitTiled(sink, rect, color);
      break;
    case Type::Filled:
      return EmitFilled(sink, rect, color);
  }
  // A sprite without a texture still draws, as a flat rectangle of the colour.
  const bool textured = sprite_ && sprite_->texture;
  sink.Quad(textured ? UiMaterial::Texture : UiMaterial::Color, textured ? sprite_->texture : nullptr, rect,
            color, sprite_ ? sprite_->uv : Rect{0, 0, 1, 1});
}

void Image::EmitSliced(GraphicSink& sink, Rect rect, Color color) const {
  const Sprite& sprite = *sprite_;
  const float perUnit = std::max(sprite.pixelsPerUnit, kNear);
  Vec4 border = sprite.border / perUnit;
  // Borders wider than the rectangle shrink together so the corners meet.
  for (int axis = 0; axis < 2; ++axis) {
    // Border components pair up as axis and axis + 2: left with right, then bottom with top.
    const float both = border[axis] + border[axis + 2];
    if (both > rect.size()[axis] && both > 0) {
      // Borders of 30 and 30 in a width of 40 shrink by 2/3 to 20 each, which keeps the cut lines
      // below in rising order.
      const float shrink = rect.size()[axis] / both;
      border[axis] *= shrink;
      border[axis + 2] *= shrink;
    }
  }
  const float xs[] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
  const float ys[] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
  const Vec2 size = glm::max(sprite.size, Vec2{kNear});
  // The texture cuts use the unshrunk pixel borders, so a squeezed corner still shows its whole
  // region: 10 of 100 pixels cuts at 0.1.
  const float us[] = {0, sprite.border.x / size.x, 1 - sprite.border.z / size.x, 1};
  const float vs[] = {0, sprite.border.y / size.y, 1 - sprite.border.w / size.y, 1};
  const UiMaterial material = sprite.texture ? UiMaterial::Texture : UiMaterial::Color;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      // The low uv takes the upper row line because SpriteUv flips y; the larger fraction gives
      // the smaller v.
      const Vec2 low = SpriteUv(&sprite, {us[column], vs[row + 1]});
      const Vec2 high = SpriteUv(&sprite, {us[column + 1], vs[row]});
      // Borders of zero produce empty cells, which Quad drops, so such a sprite costs just the
      // centre quad.
      sink.Quad(material, sprite.texture,
                Rect::FromCorners({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}), color,
                Rect::FromCorners(low, high));
    }
  }
}

void Image::EmitTiled(GraphicSink& sink, Rect rect, Color color) const {
  const Sprite& sprite = *sprite_;
  const Vec2 tile = sprite.size / std::max(sprite.pixelsPerUnit, kNear);
  const UiMaterial material = sprite.texture ? UiMaterial::Texture : UiMaterial::Color;
  // Tiles near zero size would keep the loops below from advancing, and too many would be costly;
  // both cases stretch the sprite once. A tile of 1 by 1 on 100 by 50 would need 5000, above the
  // limit.
  if (tile.x <= kNear || tile.y <= kNear || (rect.width / tile.x) * (rect.height / tile.y) > kMaxTiles) {
    sink.Quad(material, sprite.texture, rect, color, sprite.uv);
    return;
  }
  // Tiles are laid from the bottom left. Stopping kNear short of the end avoids a sliver tile
  // caused by rounding in the running sum.
  for (float y = rect.y; y < rect.y + rect.height - kNear; y += tile.y) {
    for (float x = rect.x; x < rect.x + rect.width - kNear; x += tile.x) {
      // The last tile of a row or column is cut, not squeezed: tiles of 30 across 100 end with one
      // 10 wide, which shows the left third of the sprite.
      const Vec2 part = glm::min(tile, rect.max() - Vec2{x, y});
      const Vec2 reach = part / tile;
      const Vec2 low = SpriteUv(&sprite, {0, reach.y});
      const Vec2 high = SpriteUv(&sprite, {reach.x, 0});
      sink.Quad(material, sprite.texture, {x, y, part.x, part.y}, color, Rect::FromCorners(low, high));
    }
  }
}

void Image::EmitFilled(GraphicSink& sink, Rect rect, Color color) const {
  if (fillAmount_ <= 0) return;
  const Sprite* sprite = sprite_.get();
  const bool textured = sprite && sprite->texture;
  const UiMaterial material = textured ? UiMaterial::Texture : UiMaterial::Color;
  const std::shared_ptr<const Texture> texture = textured ? sprite->texture : nullptr;
  // Draws the part of the rectangle between two fractions with the matching part of the sprite, so
  // a partial fill crops the picture instead of squashing it.
  const auto quadPart = [&](Vec2 lowFraction, Vec2 highFraction) {
    const Vec2 low = rect.min() + lowFraction * rect.size();
    const Vec2 high = rect.min() + highFraction * rect.size();
    const Vec2 uvLow = SpriteUv(sprite, {lowFraction.x, highFraction.y});
    const Vec2 uvHigh = SpriteUv(sprite, {highFraction.x, lowFraction.y});
    sink.Quad(material, texture, Rect::FromCorners(low, high), color, Rect::FromCorners(uvLow, uvHigh));
  };
  const float amount = fillAmount_;
  const int origin = fillOrigin_;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // An amount of 0.25 covers x from 0.75 to 1 with origin 1, and from 0 to 0.25 with any other
      // origin.
      return origin == 1 ? quadPart({1 - amount, 0}, {1, 1}) : quadPart({0, 0}, {amount, 1});
    case FillMethod::Vertical:
      return origin == 1 ? quadPart({0, 1 - amount}, {1, 1}) : quadPart({0, 0}, {1, amount});
    default:
      break;
  }
  Vec2 center = rect.center();
  float start = 0;
  float sweep = 0;
  if (fillMethod_ == FillMethod::Radial90) {
    // Each corner's quarter opens from `base` to base + 90 degrees.
    const Vec2 corners[] = {
        rect.min(), {rect.x, rect.y + rect.height}, rect.max(), {rect.x + rect.width, rect.y}};
    const float bases[] = {0, -90, 180, 90};
    const int corner = std::clamp(origin, 0, 3);
    center = corners[corner];
    // The clockwise sweep opens from the far side of the same quarter: at the bottom left it
    // starts at 90 and turns down towards 0, and so stays inside the rectangle.
    start = fillClockwise_ ? bases[corner] + 90 : bases[corner];
    sweep = 90 * amount;
  } else {
    // The edge's inward direction: bottom, left, top, right.
    const float inwards[] = {90, 0, -90, 180};
    const int edge = std::clamp(origin, 0, 3);
    if (fillMethod_ == FillMethod::Radial180) {
      const Vec2 middles[] = {{rect.center().x, rect.y},
                              {rect.x, rect.center().y},
                              {rect.center().x, rect.y + rect.height},
                              {rect.x + rect.width, rect.center().y}};
      center = middles[edge];
      // The half turn starts along the edge itself. For the bottom edge inward is 90, so clockwise
      // starts at 180, pointing left, and passes over the top to the right; an amount of 0.5 stops
      // straight up.
      start = fillClockwise_ ? inwards[edge] + 90 : inwards[edge] - 90;
      sweep = 180 * amount;
    } else {
      // Turning the inward direction round points from the centre to the origin edge: bottom gives
      // 270, straight down.
      start = inwards[edge] + 180;
      sweep = 360 * amount;
    }
  }
  const std::vector<Vec2> polygon = RadialFillPolygon(rect, center, start, sweep, fillClockwise_);
  // The polygon is empty when the rectangle has no area.
  if (polygon.size() < 3) return;
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  // Each vertex takes the uv of its own place in the full rectangle, so the picture stays still
  // while the sweep moves.
  for (Vec2 point : polygon) vertices.push_back({point, SpriteUv(sprite, Fraction(rect, point)), color});
  // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4. Fanning from the pivot also holds past
  // 180 degrees, where the outline is no longer convex.
  for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, i, i + 1});
  sink.Add(material, texture, vertices, indices);
}

std::optional<Vec2> Image::SpritePoint(Vec2 local) const {
  const Rect rect = DrawRect();
  if (!rect.Contains(local) || !sprite_) return std::nullopt;
  const Vec2 offset = local - rect.min();
  const float perUnit = std::max(sprite_->pixelsPerUnit, kNear);
  const Vec2 size = glm::max(sprite_->size, Vec2{kNear});
  Vec2 fraction = Fraction(rect, local);
  if (type_ == Type::Tiled) {
    // Canvas units become pixels, then wrap once per sprite size, so each tile reads the same
    // picture.
    fraction = {Repeat(offset.x * perUnit / size.x, 1), Repeat(offset.y * perUnit / size.y, 1)};
  } else if (type_ == Type::Sliced) {
    for (int axis = 0; axis < 2; ++axis) {
      const float low = sprite_->border[axis] / perUnit;
      const float high = sprite_->border[axis + 2] / perUnit;
      const float extent = rect.size()[axis];
      float pixel;
      if (offset[axis] < low) {
        pixel = offset[axis] * perUnit;
      } else if (offset[axis] > extent - high) {
        // The far border keeps its pixel scale too, counted back from the far edge.
        pixel = size[axis] - (extent - offset[axis]) * perUnit;
      } else {
        const float middle = std::max(extent - low - high, kNear);
        // The middle is stretched. With a sprite of 100, borders of 10, one pixel per unit and an
        // extent of 200, offset 100 gives 10 + 90 / 180 * 80 = 50.
        pixel = sprite_->border[axis] + (offset[axis] - low) / middle *
                                            (size[axis] - sprite_->border[axis] - sprite_->border[axis + 2]);
      }
      fraction[axis] = Clamp01(pixel / size[axis]);
    }
  }
  return fraction;
}

bool Image::HitsLocal(Vec2 local) const {
  if (!Graphic::HitsLocal(local)) return false;
  // Without an alpha filter the object's whole rectangle takes hits, including margins left by a
  // kept aspect. With one, those margins miss, since SpritePoint works on DrawRect.
  if (alphaHitThreshold <= 0 || !sprite_ || !sprite_->alpha) return true;
  const std::optional<Vec2> point = SpritePoint(local);
  return point && sprite_->alpha->At(SpriteUv(sprite_.get(), *point)) >= alphaHitThreshold;
}

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
  texture_ = std::move(texture);
  // RawImage offers no preferred size, so a new texture needs no layout pass.
  SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uv) {
  uvRect_ = uv;
  SetVerticesDirty();
}

void RawImage::Emit(GraphicSink& sink) const {
  if (RectTransform* own = rectTransform())
    sink.Quad(texture_ ? UiMaterial::Texture : UiMaterial::Color, texture_, own->rect(), drawColor(),
              uvRect_);
}

bool RawImage::HitsLocal(Vec2 local) const {
  RectTransform* own = rectTransform();
  if (!own || !own->rect().Contains(local)) return false;
  if (alphaHitThreshold <= 0 || !alpha) return true;
  const Vec2 fraction = Fraction(own->rect(), local);
  // The same flip as in SpriteUv, applied to the chosen region: the top of the rectangle reads
  // uvRect_.y.
  return alpha->At({uvRect_.x + fraction.x * uvRect_.width, uvRect_.y + (1 - fraction.y) * uvRect_.height}) >=
         alphaHitThreshold;
}

}  // namespace tarnbury
