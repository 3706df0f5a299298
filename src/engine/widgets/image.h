// Pictures: an Image shows a sprite (a region of a texture) plain, nine-sliced, tiled or partly filled;
// a RawImage shows a whole texture. Both can filter pointer hits by the picture's alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/widgets/graphic.h"

namespace tarnbury {

// A copy of a picture's alpha kept in memory for hit filters; rows run from the top, as texture rows do.
struct AlphaMap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;

  // At texture coordinates (0..1, first row at v = 0), 0..1; clamped at the edges.
  float At(Vec2 uv) const;
};

struct Sprite {
  std::shared_ptr<const Texture> texture;
  // The sprite's region of the texture, in texture coordinates with the first row at y = 0.
  Rect uv{0, 0, 1, 1};
  // In pixels of the picture.
  Vec2 size{100};
  // Nine-slice insets in pixels: left, bottom, right, top.
  Vec4 border{0};
  // Picture pixels per canvas unit, for borders and tiles.
  float pixelsPerUnit = 1;
  // For hit filters; none means every point of the rectangle is opaque.
  std::shared_ptr<const AlphaMap> alpha;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner
  // 0 bottom left, 1 top left, 2 top right, 3 bottom right. Radial180 and Radial360: the edge 0 bottom,
  // 1 left, 2 top, 3 right.
  using FillOrigin = int;

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  Type type() const { return type_; }
  void SetType(Type type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  // Whether a sliced image draws its middle.
  bool fillCenter = true;
  // Pointer hits need at least this alpha; 0 takes the whole rectangle.
  float alphaHitThreshold = 0;

  void Emit(GraphicSink& sink) const override;
  bool HitsLocal(Vec2 local) const override;
  std::optional<Vec2> PreferredSize() const override;

 private:
  // The rectangle the sprite is drawn into (narrower than the object's when keeping the aspect).
  Rect DrawRect() const;
  // Where in the sprite (0..1 each way, y up) a local point falls; none outside it.
  std::optional<Vec2> SpritePoint(Vec2 local) const;
  void EmitSliced(GraphicSink& sink, Rect rect, Color color) const;
  void EmitTiled(GraphicSink& sink, Rect rect, Color color) const;
  void EmitFilled(GraphicSink& sink, Rect rect, Color color) const;

  std::shared_ptr<const Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

class RawImage : public Graphic {
 public:
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<const Texture> texture);
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect uv);
  // For hit filters; none takes the whole rectangle.
  std::shared_ptr<const AlphaMap> alpha;
  float alphaHitThreshold = 0;

  void Emit(GraphicSink& sink) const override;
  bool HitsLocal(Vec2 local) const override;

 private:
  std::shared_ptr<const Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

// The polygon of a rectangle that a radial fill covers: a fan from `center` sweeping `degrees` from the
// direction `startDegrees` (counter-clockwise positive), clockwise when asked. Exposed for tests.
std::vector<Vec2> RadialFillPolygon(Rect rect, Vec2 center, float startDegrees, float degrees,
                                    bool clockwise);

}  // namespace tarnbury
