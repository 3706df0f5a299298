/*
 * Moves pictures between image files, SVG text and tightly packed RGBA bytes, with SDL surfaces as
 * the step between. Both loaders end in FromSurface, which takes over the surface it is given,
 * converts it to one byte layout and copies it into a Bitmap. Saving goes the other way and wraps
 * the Bitmap's own bytes without copying them.
 */
#include "engine/render/bitmap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/base/log.h"

namespace tarnbury {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::optional<Bitmap> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SurfacePtr source(loaded);
  SurfacePtr converted(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!converted) return std::nullopt;
  Bitmap image(converted->w, converted->h);
  SDL_LockSurface(converted.get());
  for (int y = 0; y < image.height; ++y) {
    // Copied row by row because SDL may pad a surface's rows: its pitch can exceed width * 4,
    // while a Bitmap's rows have no gaps.
    std::memcpy(image.Row(y), static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch,
                std::size_t(image.width) * 4);
  }
  SDL_UnlockSurface(converted.get());
  return image;
}

}  // namespace

Color Bitmap::At(int x, int y) const {
  // Rows are stored from the top, so y is flipped: in a picture 10 high, y = 0 reads row 9.
  const std::uint8_t* p = Row(height - 1 - y) + x * 4;
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    LogWarning("Could not write {}: {}", file.string(), SDL_GetError());
    return false;
  }
  return true;
}

std::optional<Bitmap> Bitmap::Load(const std::filesystem::path& file) {
  return FromSurface(IMG_Load(file.c_str()));
}

std::optional<Bitmap> Bitmap::FromSvg(std::string_view svg, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!stream) return std::nullopt;
  // The stream is still ours after this call, so it is closed below whether or not a picture came
  // out.
  std::optional<Bitmap> image = FromSurface(IMG_LoadSizedSVG_RW(stream, width, height));
  SDL_RWclose(stream);
  return image;
}

}  // namespace tarnbury
