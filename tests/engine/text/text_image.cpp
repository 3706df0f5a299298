/*
 * Draws laid-out text on the CPU by sampling the glyph atlases and blending into an RGBA image,
 * which can be read back, enlarged or saved as PNG. FillRect and Draw take coordinates with y
 * pointing up and flip them when they address a row. At and Enlarged work on the stored rows,
 * where row 0 is the top.
 */
#include "text_image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>

namespace tarnbury {
namespace {

// Bilinear lookup of one channel, scaled to 0..1.
float Sample(const GlyphAtlas& atlas, Vec2 uv, int channel) {
  // Texel centres lie at half positions. With a width of 64, u = 0.25 gives 15.5, an equal mix of
  // texels 15 and 16.
  const float x = uv.x * atlas.width() - 0.5f;
  const float y = uv.y * atlas.height() - 0.5f;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  const auto at = [&](int px, int py) {
    // At the border a neighbour can fall outside, such as -1 for u = 0, and the edge texel is then
    // repeated.
    px = std::clamp(px, 0, atlas.width() - 1);
    py = std::clamp(py, 0, atlas.height() - 1);
    return atlas.pixels()[(static_cast<std::size_t>(py) * atlas.width() + px) * atlas.channels() + channel] /
           255.f;
  };
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
         (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

}  // namespace

// The pixels start at zero, so a translucent background is blended over black. FillRect also sets
// alpha to 255, which Draw relies on, as it leaves alpha alone.
TextImage::TextImage(int w, int h, Color background)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
  FillRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, background);
}

Color TextImage::At(int x, int y) const {
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void TextImage::FillRect(Rect rect, Color color) {
  for (int y = std::max(0, static_cast<int>(rect.y));
       y < std::min(height, static_cast<int>(rect.y + rect.height)); ++y) {
    for (int x = std::max(0, static_cast<int>(rect.x));
         x < std::min(width, static_cast<int>(rect.x + rect.width)); ++x) {
      // In an image 100 high, y = 0 is stored in row 99.
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
      const float a = color.a;
      p[0] = static_cast<std::uint8_t>(std::lround(p[0] * (1 - a) + color.r * 255 * a));
      p[1] = static_cast<std::uint8_t>(std::lround(p[1] * (1 - a) + color.g * 255 * a));
      p[2] = static_cast<std::uint8_t>(std::lround(p[2] * (1 - a) + color.b * 255 * a));
      p[3] = 255;
    }
  }
}

void TextImage::Draw(const TextLayout& layout, TextSystem& text, Vec2 origin, float outline,
                     Color outlineColor) {
  const auto blend = [&](int x, int y, Color c, float a) {
    // Glyphs may hang over the edge of the image, so this test must come before the address is
    // formed.
    if (x < 0 || y < 0 || x >= width || y >= height || a <= 0) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    p[0] = static_cast<std::uint8_t>(std::lround(p[0] * (1 - a) + c.r * 255 * a));
    p[1] = static_cast<std::uint8_t>(std::lround(p[1] * (1 - a) + c.g * 255 * a));
    p[2] = static_cast<std::uint8_t>(std::lround(p[2] * (1 - a) + c.b * 255 * a));
  };
  // Outlines first, for all glyphs, so that one glyph's outline never covers its neighbour's fill.
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
    for (const GlyphQuad& quad : layout.glyphs) {
      const GlyphAtlas& atlas = text.atlas(quad.atlas);
      const Rect r{quad.rect.x + origin.x, quad.rect.y + origin.y, quad.rect.width, quad.rect.height};
      // The bounds are rounded outwards, and the test on t then drops pixels whose centre is
      // outside the quad. For x = 10.4 and width 2 the loop visits 10 to 12, and 12 is skipped
      // because 12.5 is past 12.4.
      for (int y = static_cast<int>(std::floor(r.y)); y < static_cast<int>(std::ceil(r.y + r.height)); ++y) {
        for (int x = static_cast<int>(std::floor(r.x)); x < static_cast<int>(std::ceil(r.x + r.width)); ++x) {
          const Vec2 t = (Vec2{x + 0.5f, y + 0.5f} - r.min()) / r.size();
          if (t.x < 0 || t.y < 0 || t.x > 1 || t.y > 1) continue;
          const Vec2 uv = quad.uv.min() + t * quad.uv.size();
          if (quad.atlas == GlyphAtlasKind::Color) {
            // Colour glyphs carry no distance to grow an outline from, so they are drawn in the
            // fill pass alone. They keep their own colours and take just the alpha from the quad.
            if (pass == 0) continue;
            const Color c{Sample(atlas, uv, 0), Sample(atlas, uv, 1), Sample(atlas, uv, 2), 1};
            blend(x, y, c, Sample(atlas, uv, 3) * quad.color.a);
            continue;
          }
          // Signed distance to the outline in pixels, positive inside.
          const float d = (Sample(atlas, uv, 0) - 0.5f) * 2 * quad.distanceRange;
          if (pass == 0) {
            // Shifts the edge outwards by the outline's width. For a width of 2, coverage is one
            // half at d = -2 and full from -1.5 on, including the inside, which the fill pass then
            // paints over.
            blend(x, y, outlineColor, std::clamp(d + outline + 0.5f, 0.f, 1.f) * quad.color.a);
          } else {
            // Coverage rises from 0 to 1 over one pixel centred on the edge, which smooths it.
            blend(x, y, quad.color, std::clamp(d + 0.5f, 0.f, 1.f) * quad.color.a);
          }
        }
      }
    }
  }
}

TextImage TextImage::Enlarged(int factor) const {
  TextImage out(width * factor, height * factor, kBlack);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Integer division repeats source pixels: with factor 3, output columns 0 to 2 all read
      // column 0.
      std::copy_n(&pixels[(static_cast<std::size_t>(y / factor) * width + x / factor) * 4], 4,
                  &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4]);
    }
  }
  return out;
}

bool TextImage::SavePng(const std::string& file) const {
  // The surface borrows the pixels without copying or changing them, hence the const_cast, and
  // freeing it leaves them in place. On a little-endian machine this format is R, G, B, A in
  // memory, the order used here.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                            height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace tarnbury
