// Pictures for a screenshot or a photo: saving as PNG or JPEG, copies, resizing by bilinear sampling, reading
// screen pixels, and laying one picture over another. Pixels are counted from the bottom-left, as on screen.
// Every operation keeps to the pictures' bounds, and a size of zero or less is refused.
#pragma once

#include "engine/base/math.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/render/bitmap.h"

namespace tarnbury {

class GraphicsDevice;
class Texture;

// A block of pixels from its lower-left corner.
struct Texture2DExtension {
  static constexpr int kJpegQuality = 75;
  // The largest side a resized picture may have; beyond it a resize is refused rather than exhausting memory.
  static constexpr int kMaxSide = 16384;

  // JPEG when the path ends in ".jpg" or ".jpeg" in any letter case, PNG otherwise. False, with a warning,
  // when the file cannot be written or the picture is empty.
  static bool Save(const Bitmap& tex, const std::filesystem::path& path);
  static bool SaveToJPG(const Bitmap& tex, const std::filesystem::path& path);
  static bool SaveToPNG(const Bitmap& tex, const std::filesystem::path& path);

  static Bitmap NewCopy(const Bitmap& tex) { return tex; }
  // On the graphics device, with a full mipmap chain; needs a current context.
  static std::shared_ptr<Texture> NewTexture(const Bitmap& tex);

  // Pixel (i, j) of the result is the bilinear sample of `tex` at (i / width, j / height); the same size
  // gives a copy. Nothing for a size of zero or less or above kMaxSide, or an empty picture.
  static std::optional<Bitmap> GetResized(const Bitmap& tex, int width, int height);
  // To the size times the factors, each rounded to the nearest whole number (halves to even).
  static std::optional<Bitmap> GetScaled(const Bitmap& tex, float scaleX, float scaleY);
  // The colour at (u, v), 0..1 across the picture, between its four nearest pixels; edges repeat outwards.
  static Color SampleBilinear(const Bitmap& tex, float u, float v);

  // Copies `fromRect` of `screen` into `source` with its lower-left corner at (toX, toY); what falls outside
  // either picture is left out. False when nothing is copied.
  static bool CaptureScreen(Bitmap& source, const Bitmap& screen, PixelRect fromRect, int toX, int toY);
  // The same from the graphics device's last finished frame.
  static bool CaptureScreen(Bitmap& source, const GraphicsDevice& device, PixelRect fromRect, int toX,
                            int toY);

  // Lays `target`, resized to width x height when it is not that size already, over `source` with its
  // lower-left corner at (x, y): each covered pixel moves towards the target's by the target's alpha, in all
  // four channels. What falls outside `source` is left out; false when nothing is covered or a size is
  // zero or less.
  static bool Overlay(Bitmap& source, const Bitmap& target, int x, int y, int width, int height);
  static bool Overlay(Bitmap& source, const Bitmap& target, int x, int y) {
    return Overlay(source, target, x, y, target.width, target.height);
  }

  // A pixel by its place from the bottom-left; the caller keeps to the bounds.
  static Color GetPixel(const Bitmap& tex, int x, int y) { return tex.At(x, y); }
  static void SetPixel(Bitmap& tex, int x, int y, Color color);
};

}  // namespace tarnbury
