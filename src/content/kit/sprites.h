// The interface's pictures: icons drawn from the SVG files in sprites/, and the rounded shapes that cards,
// bands, buttons and shadows are sliced from. Without a graphics context they have no texture and draw as
// plain colour, so that templates build the same in tests and headless runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/widgets/image.h"

namespace tarnbury::kit {

// sprites/NAME.svg, drawn `pixels` square; nullptr when the file is missing.
std::shared_ptr<const Sprite> Icon(std::string_view name, int pixels = 128);

// A picture written as SVG in code, `pixels` square, kept under `key`: `svg` is called only when it is drawn.
// A non-zero `border` (left, bottom, right, top, in pixels) nine-slices it.
std::shared_ptr<const Sprite> Drawn(const std::string& key, const std::function<std::string()>& svg,
                                    int pixels = 256, Vec4 border = Vec4{0});

// White shapes for tinting, nine-sliced at their corner radius.
enum class Shape {
  Rounded,     // a card or a button face
  RoundedTop,  // a title band: rounded above, square below
  Shadow,      // soft, fading out from a rounded core
  Disc,        // a round button or a badge
};
std::shared_ptr<const Sprite> ShapeSprite(Shape shape);

// The corner radius the shapes are drawn with, in canvas units.
inline constexpr float kCornerRadius = 36;
// How far the shadow's fade reaches beyond the shape it lies under.
inline constexpr float kShadowSpread = 24;

}  // namespace tarnbury::kit
