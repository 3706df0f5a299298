/*
 * Holds the SVG text of each picture with the numbers needed to show it, and makes a sprite from
 * them on the first request. UiArt::Get looks in its map, asks SourceOf on a miss, and stores what
 * it made, so later calls share one sprite. A sprite made while there is no graphics device is
 * stored as well and is not made again, so the device must exist before the first request for a
 * picture that should be seen.
 */
#include "content/kit/ui_art.h"

#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/widgets/image.h"

namespace tarnbury {
namespace {

struct ArtSource {
  // A view, not a copy: it must point at text that outlives the call, as the string literals below
  // do.
  std::string_view svg;
  // Used both for the texture and for the sprite's size, so it should match the width and height
  // written in the SVG.
  Vec2i pixels;
  // Nine-slice insets in picture pixels; zero for pictures that scale whole.
  float border = 0;
  float pixelsPerUnit = 2;
};

// Most pictures are drawn at twice the size they usually show, so that they stay sharp on large windows; the
// card's corners are drawn at their size, as they are cut from the middle and stretched.
ArtSource SourceOf(Art art) {
  switch (art) {
    case Art::Card:
      // The border of 48 takes in the whole corner curve of 40 and leaves 32 pixels in the middle
      // to stretch. At one pixel per unit the corner shows at 40 units, which UiArt::kCardRadius
      // repeats: change both together.
      return {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
<rect x="0" y="0" width="128" height="128" rx="40" ry="40" fill="#ffffff"/></svg>)",
              {128, 128},
              48,
              1};
    case Art::Disc:
      return {R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<circle cx="128" cy="128" r="126" fill="#ffffff"/></svg>)",
              {256, 256}};
    case Art::Car:
      // SVG paints in order, so the windows, lamp and wheels must come after the body that they
      // lie on.
      return {R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="160" viewBox="0 0 256 160">
<path d="M18 112 L18 84 Q20 70 40 66 L78 60 L104 30 Q110 24 124 24 L176 24 Q188 24 196 34 L214 60
 L232 66 Q244 70 244 86 L244 112 Z" fill="#ffffff" stroke="#2d3142" stroke-width="8" stroke-linejoin="round"/>
<path d="M92 60 L112 36 L146 36 L146 60 Z" fill="#b9d6f2"/>
<path d="M158 36 L184 36 Q190 36 194 42 L206 60 L158 60 Z" fill="#b9d6f2"/>
<rect x="226" y="76" width="14" height="10" rx="4" fill="#fff3c4"/>
<circle cx="70" cy="114" r="26" fill="#2d3142"/><circle cx="70" cy="114" r="11" fill="#e4e1da"/>
<circle cx="194" cy="114" r="26" fill="#2d3142"/><circle cx="194" cy="114" r="11" fill="#e4e1da"/>
</svg>)",
              {256, 160}};
    case Art::Showroom:
      return {R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
<rect x="34" y="78" width="132" height="92" rx="10" fill="#fff8ec"/>
<rect x="52" y="104" width="96" height="66" rx="6" fill="#2b3a55"/>
<path d="M70 150 L78 134 Q80 130 86 130 L114 130 Q120 130 122 134 L130 150 Z" fill="#f2994a"/>
<circle cx="86" cy="152" r="7" fill="#2d3142"/><circle cx="116" cy="152" r="7" fill="#2d3142"/>
<path d="M24 80 L42 46 L158 46 L176 80 Z" fill="#eb5757"/>
<path d="M62 46 L58 80 L82 80 L84 46 Z M106 46 L108 80 L132 80 L128 46 Z" fill="#fff8ec"/>
<rect x="96" y="18" width="6" height="30" fill="#fff8ec"/><path d="M102 18 L126 25 L102 32 Z" fill="#f2c94c"/>
</svg>)",
              {200, 200}};
    case Art::Close:
      return {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
<path d="M36 36 L92 92 M92 36 L36 92" stroke="#ffffff" stroke-width="20" stroke-linecap="round"/></svg>)",
              {128, 128}};
    case Art::Coin:
      // The lighter disc is smaller and sits 4 pixels higher than the dark one, so their tops meet
      // at 6 and the dark rim shows 8 pixels deep at the bottom.
      return {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
<circle cx="64" cy="64" r="58" fill="#e0a82e"/><circle cx="64" cy="60" r="54" fill="#f2c94c"/>
<circle cx="64" cy="60" r="38" fill="none" stroke="#e0a82e" stroke-width="8"/>
<path d="M50 44 L78 44 M64 44 L64 78" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/></svg>)",
              {128, 128}};
  }
  return {};
}

}  // namespace

std::shared_ptr<const Sprite> UiArt::Get(Art art) {
  if (auto found = made_.find(art); found != made_.end()) return found->second;
  const ArtSource source = SourceOf(art);
  auto sprite = std::make_shared<Sprite>();
  sprite->pixelsPerUnit = source.pixelsPerUnit;
  sprite->size = Vec2{source.pixels};
  // One value fills all four sides, so pictures are sliced evenly or, at 0, not at all.
  sprite->border = Vec4{source.border};
  if (engine_->Service<Renderer>().device()) {
    sprite->texture = Texture::FromSvg(source.svg, source.pixels.x, source.pixels.y);
  }
  made_.emplace(art, sprite);
  return sprite;
}

}  // namespace tarnbury
