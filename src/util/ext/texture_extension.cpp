/*
 * Saves, resizes, samples and combines pictures held as rows of four bytes per pixel. SetPixel and
 * CaptureScreen count y from the opposite end to the stored rows, hence height - 1 - y. The three
 * save functions end in Write; GetScaled ends in GetResized, which fills its result through
 * SampleBilinear and SetPixel, and Overlay uses the same pair on the source itself. SetPixel and
 * SampleBilinear check nothing and rely on their callers for a valid picture.
 */
#include "util/ext/texture_extension.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/graphics_device.h"
#include "engine/render/texture.h"

namespace tarnbury {
namespace {

// The sides are multiplied as size_t, since the byte count of a large picture can pass the range
// of int. A buffer longer than needed is accepted.
bool Valid(const Bitmap& tex) {
  return tex.width > 0 && tex.height > 0 &&
         tex.rgba.size() >= static_cast<std::size_t>(tex.width) * static_cast<std::size_t>(tex.height) * 4;
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::uint8_t ToByte(float channel) {
  // Channels outside 0 to 1 are clamped after scaling: 1.2 becomes 306 and is stored as 255.
  return static_cast<std::uint8_t>(std::clamp(RoundToInt(channel * 255.0), 0, 255));
}

enum class Encoding { Png, Jpeg };

// Writes beside the file and renames, so that a failed write never leaves half a picture in its place.
bool Write(const Bitmap& tex, const std::filesystem::path& path, Encoding encoding) {
  if (!Valid(tex)) {
    LogWarning("Not saving an empty picture to {}", path.string());
    return false;
  }
  struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  // The surface borrows the pixels rather than copying them, so the bitmap must outlive it, and
  // freeing the surface leaves them alone. The cast only meets SDL's parameter type; saving reads
  // the pixels.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(tex.rgba.data()), tex.width, tex.height,
                                         32, tex.width * 4, SDL_PIXELFORMAT_RGBA32));
  std::filesystem::path temporary = path;
  // Appended to the full name, so picture.png is written as picture.png.part in the same
  // directory.
  temporary += ".part";
  const int result = !surface ? -1
                     : encoding == Encoding::Jpeg
                         ? IMG_SaveJPG(surface.get(), temporary.c_str(), Texture2DExtension::kJpegQuality)
                         : IMG_SavePNG(surface.get(), temporary.c_str());
  std::error_code error;
  if (result == 0) std::filesystem::rename(temporary, path, error);
  if (result != 0 || error) {
    LogWarning("Could not write {}: {}", path.string(), result != 0 ? SDL_GetError() : error.message());
    // Comes after the log line because remove overwrites the error; its own outcome is ignored.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

bool Texture2DExtension::Save(const Bitmap& tex, const std::filesystem::path& path) {
  const std::string name = path.string();
  // Any other ending, or none, is saved as PNG under the name given.
  const bool jpeg = EndsWithNoCase(name, ".jpg") || EndsWithNoCase(name, ".jpeg");
  return Write(tex, path, jpeg ? Encoding::Jpeg : Encoding::Png);
}

bool Texture2DExtension::SaveToJPG(const Bitmap& tex, const std::filesystem::path& path) {
  return Write(tex, path, Encoding::Jpeg);
}

bool Texture2DExtension::SaveToPNG(const Bitmap& tex, const std::filesystem::path& path) {
  return Write(tex, path, Encoding::Png);
}

std::shared_ptr<Texture> Texture2DExtension::NewTexture(const Bitmap& tex) {
  TextureOptions options;
  options.mipmaps = true;
  return Texture::FromImage(tex, options);
}

void Texture2DExtension::SetPixel(Bitmap& tex, int x, int y, Color color) {
  // x must lie in 0 to width - 1 and y in 0 to height - 1. In a picture 10 high, y = 0 writes row
  // 9.
  std::uint8_t* p = tex.Row(tex.height - 1 - y) + static_cast<std::ptrdiff_t>(x) * 4;
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

Color Texture2DExtension::SampleBilinear(const Bitmap& tex, float u, float v) {
  // Pixel centres sit at half steps.
  const float fx = u * static_cast<float>(tex.width) - 0.5f;
  const float fy = v * static_cast<float>(tex.height) - 0.5f;
  // With a width of 4, u = 0.5 gives fx = 1.5, an even mix of columns 1 and 2. At u = 0, fx is
  // -0.5 and x0 is -1, and the clamp in the lambda above turns that into column 0.
  const int x0 = FloorToInt(fx), y0 = FloorToInt(fy);
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const auto at = [&](int x, int y) {
    return tex.At(std::clamp(x, 0, tex.width - 1), std::clamp(y, 0, tex.height - 1));
  };
  const Color bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  const Color top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return bottom + (top - bottom) * ty;
}

std::optional<Bitmap> Texture2DExtension::GetResized(const Bitmap& tex, int width, int height) {
  if (!Valid(tex) || width <= 0 || height <= 0) return std::nullopt;
  // Checked before the new bitmap is allocated, so an oversized request costs only a warning.
  if (width > kMaxSide || height > kMaxSide) {
    LogWarning("Not resizing a picture to {} x {}: larger than any screen or photo", width, height);
    return std::nullopt;
  }
  if (width == tex.width && height == tex.height) return NewCopy(tex);
  Bitmap resized(width, height);
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      // Overlay computes u and v by the same formula; change both together, or an overlay will no
      // longer match a resized copy.
      const float u = static_cast<float>(i) / static_cast<float>(width);
      const float v = static_cast<float>(j) / static_cast<float>(height);
      SetPixel(resized, i, j, SampleBilinear(tex, u, v));
    }
  }
  return resized;
}

std::optional<Bitmap> Texture2DExtension::GetScaled(const Bitmap& tex, float scaleX, float scaleY) {
  // A scale that is negative or rounds a side to 0 gives no picture, through the check in
  // GetResized.
  return GetResized(tex, RoundToInt(static_cast<double>(tex.width) * scaleX),
                    RoundToInt(static_cast<double>(tex.height) * scaleY));
}

bool Texture2DExtension::CaptureScreen(Bitmap& source, const Bitmap& screen, PixelRect fromRect, int toX,
                                       int toY) {
  if (!Valid(source) || !Valid(screen) || fromRect.width <= 0 || fromRect.height <= 0) return false;
  bool copied = false;
  for (int j = 0; j < fromRect.height; ++j) {
    const std::int64_t fromY = std::int64_t{fromRect.y} + j, intoY = std::int64_t{toY} + j;
    if (fromY < 0 || fromY >= screen.height || intoY < 0 || intoY >= source.height) continue;
    // Whole runs of a row at once: the columns that lie inside both pictures, in 64 bits so that a far-off
    // corner cannot overflow.
    const std::int64_t first = std::max<std::int64_t>({0, -std::int64_t{fromRect.x}, -std::int64_t{toX}});
    // With fromRect.x = -5, a rectangle 20 wide, toX = 0, a screen 100 wide and a source 10 wide,
    // first is 5 and last is min(20, 105, 10) = 10, so screen columns 0 to 4 land in source
    // columns 5 to 9.
    const std::int64_t last = std::min<std::int64_t>(
        {fromRect.width, std::int64_t{screen.width} - fromRect.x, std::int64_t{source.width} - toX});
    if (first >= last) continue;
    const std::uint8_t* from =
        screen.Row(static_cast<int>(screen.height - 1 - fromY)) + (fromRect.x + first) * 4;
    std::uint8_t* into = source.Row(static_cast<int>(source.height - 1 - intoY)) + (toX + first) * 4;
    std::copy_n(from, static_cast<std::size_t>(last - first) * 4, into);
    copied = true;
  }
  return copied;
}

bool Texture2DExtension::CaptureScreen(Bitmap& source, const GraphicsDevice& device, PixelRect fromRect,
                                       int toX, int toY) {
  return CaptureScreen(source, device.ReadPixels(), fromRect, toX, toY);
}

bool Texture2DExtension::Overlay(Bitmap& source, const Bitmap& target, int x, int y, int width, int height) {
  if (!Valid(source) || !Valid(target) || width <= 0 || height <= 0) return false;
  // In 64 bits, so that a far-off corner cannot overflow.
  const auto firstJ = std::max<std::int64_t>(y, 0);
  const auto lastJ = std::min<std::int64_t>(std::int64_t{y} + height, source.height);
  const auto firstI = std::max<std::int64_t>(x, 0);
  const auto lastI = std::min<std::int64_t>(std::int64_t{x} + width, source.width);
  if (firstJ >= lastJ || firstI >= lastI) return false;
  // A target of another size is sampled as its resized copy would be, for the covered pixels alone, so that
  // a huge size costs nothing beyond the source.
  const bool resized = target.width != width || target.height != height;
  for (auto j = firstJ; j < lastJ; ++j) {
    for (auto i = firstI; i < lastI; ++i) {
      // With x = -3, a width of 10 and a source 5 wide, i runs from 0 to 4 and ti from 3 to 7.
      const auto ti = static_cast<int>(i - x), tj = static_cast<int>(j - y);
      const Color t = resized ? SampleBilinear(target, static_cast<float>(ti) / static_cast<float>(width),
                                               static_cast<float>(tj) / static_cast<float>(height))
                              : target.At(ti, tj);
      const Color s = source.At(static_cast<int>(i), static_cast<int>(j));
      // The target's alpha weighs the mix: at 0.5, a red of 1 over a red of 0 gives 0.5, and at 0
      // the source pixel keeps its colour.
      SetPixel(source, static_cast<int>(i), static_cast<int>(j), s + (t - s) * Clamp01(t.a));
    }
  }
  return true;
}

}  // namespace tarnbury
