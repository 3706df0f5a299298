/*
 * Turns SVG text into shared sprites and keeps them for reuse. Icon reads the text from an asset,
 * Drawn gets it from its caller and ShapeSprite writes it here; all three go through Cached, each
 * with its own map, and reach FromSvg only when a sprite has to be made. Without a current
 * graphics context a sprite still gets its size and border, so layout does not depend on one.
 */
#include "content/kit/sprites.h"

#include <SDL.h>
#include <fmt/format.h>

#include <map>
#include <string>

#include "engine/base/assets.h"
#include "engine/render/texture.h"

namespace tarnbury::kit {
namespace {

bool CanMakeTextures() { return SDL_GL_GetCurrentContext() != nullptr; }

std::shared_ptr<Sprite> FromSvg(const std::string& svg, int width, int height, Vec4 border) {
  auto sprite = std::make_shared<Sprite>();
  sprite->size = {static_cast<float>(width), static_cast<float>(height)};
  sprite->border = border;
  if (CanMakeTextures()) sprite->texture = Texture::FromSvg(svg, width, height);
  return sprite;
}

// Sprites made before there was a context have no texture: they are made again once there is one.
template <class Key, class Make>
std::shared_ptr<const Sprite> Cached(std::map<Key, std::shared_ptr<const Sprite>>& cache, const Key& key,
                                     Make&& make) {
  auto found = cache.find(key);
  // A stored null counts as a hit, so a missing icon file is looked for only once. A sprite
  // without a texture is returned as it is until a context exists, then made again.
  if (found != cache.end() && (found->second == nullptr || found->second->texture || !CanMakeTextures()))
    return found->second;
  std::shared_ptr<const Sprite> made = make();
  // Replaces the entry, not the old sprite: whoever still holds that one keeps it without a
  // texture and must ask again.
  cache[key] = made;
  return made;
}

std::string RoundedSvg(int size, float radius) {
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 {0} {0}'>"
      "<rect x='0' y='0' width='{0}' height='{0}' rx='{1}' fill='#fff'/></svg>",
      size, radius);
}

std::string RoundedTopSvg(int size, float radius) {
  // With size 128 and radius 36 the path runs from the bottom left up to (0, 36), curves to (36,
  // 0), goes on to (92, 0), curves to (128, 36) and drops straight down.
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 {0} {0}'>"
      "<path d='M0 {0} L0 {1} A{1} {1} 0 0 1 {1} 0 L{2} 0 A{1} {1} 0 0 1 {0} {1} L{0} {0} Z' "
      "fill='#fff'/></svg>",
      size, radius, size - radius);
}

// Rings of falling opacity around a rounded core stand in for a blur.
std::string ShadowSvg(int size, float radius, float spread) {
  constexpr int kRings = 8;
  std::string rects;
  // With a spread of 24 the insets go 0, 3, 6 up to 21. The layers add up inwards, from 5% black
  // at the rim to about 34% under all eight.
  for (int i = 0; i < kRings; ++i) {
    const float inset = spread * static_cast<float>(i) / kRings;
    rects += fmt::format(
        "<rect x='{0}' y='{0}' width='{1}' height='{1}' rx='{2}' fill='#000' fill-opacity='0.05'/>", inset,
        static_cast<float>(size) - 2 * inset, radius + spread - inset);
  }
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 {0} {0}'>{1}</svg>",
      size, rects);
}

std::string DiscSvg(int size) {
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 {0} {0}'>"
      "<circle cx='{1}' cy='{1}' r='{1}' fill='#fff'/></svg>",
      size, size / 2.f);
}

}  // namespace

std::shared_ptr<const Sprite> Icon(std::string_view name, int pixels) {
  // Kept to the end of the process: textures must not outlive the graphics context in static destruction.
  static auto& cache = *new std::map<std::pair<std::string, int>, std::shared_ptr<const Sprite>>;
  return Cached(cache, std::pair{std::string(name), pixels}, [&]() -> std::shared_ptr<const Sprite> {
    const std::optional<std::string> svg = FindAsset(fmt::format("sprites/{}.svg", name));
    if (!svg) return nullptr;
    return FromSvg(*svg, pixels, pixels, Vec4{0});
  });
}

// Only `key` and `pixels` identify the picture. A second call with the same pair gets the stored
// sprite, even if its `svg` or `border` differs, so different pictures need different keys.
std::shared_ptr<const Sprite> Drawn(const std::string& key, const std::function<std::string()>& svg,
                                    int pixels, Vec4 border) {
  static auto& cache = *new std::map<std::pair<std::string, int>, std::shared_ptr<const Sprite>>;
  return Cached(cache, std::pair{key, pixels},
                [&]() -> std::shared_ptr<const Sprite> { return FromSvg(svg(), pixels, pixels, border); });
}

std::shared_ptr<const Sprite> ShapeSprite(Shape shape) {
  static auto& cache = *new std::map<Shape, std::shared_ptr<const Sprite>>;
  return Cached(cache, shape, [&]() -> std::shared_ptr<const Sprite> {
    constexpr int kSize = 128;
    const float r = kCornerRadius;
    const Vec4 corners{r, r, r, r};
    switch (shape) {
      case Shape::Rounded:
        return FromSvg(RoundedSvg(kSize, r), kSize, kSize, corners);
      case Shape::RoundedTop:
        // The lower corners are square, so a thin bottom border is enough.
        return FromSvg(RoundedTopSvg(kSize, r), kSize, kSize, Vec4{r, 2, r, r});
      case Shape::Shadow: {
        // The picture is 128 + 2 * 24 = 176 wide, with borders of 36 + 24 = 60, so that a slice
        // holds both the fade and the rounded corner.
        const int size = kSize + 2 * static_cast<int>(kShadowSpread);
        return FromSvg(ShadowSvg(size, r, kShadowSpread), size, size, corners + Vec4{kShadowSpread});
      }
      case Shape::Disc:
        // Borders of 64 meet in the middle of the picture, so each corner slice is a quarter of
        // the circle.
        return FromSvg(DiscSvg(kSize), kSize, kSize, Vec4{kSize / 2.f});
    }
    return nullptr;
  });
}

}  // namespace tarnbury::kit
