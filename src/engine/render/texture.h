// Textures on the graphics device: pictures, glyph atlases, SVG sprites drawn at the size they are shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace tarnbury {

enum class TextureFormat {
  Rgba8,  // straight alpha
  R8,     // one channel: coverage for glyph atlases and masks
};

struct TextureOptions {
  bool smooth = true;   // linear filtering; false keeps pixels hard
  bool repeat = false;  // wraps uv outside 0..1 instead of clamping
  bool mipmaps = false;
};

// Owns one GL texture; needs a current context to make. Rows run from the picture's top.
class Texture {
 public:
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> pixels,
                                             TextureFormat format = TextureFormat::Rgba8,
                                             TextureOptions options = {});
  static std::shared_ptr<Texture> FromImage(const Bitmap& image, TextureOptions options = {});
  // SVG text drawn as large as fits in width x height pixels, keeping its proportions; nothing when it does
  // not parse.
  static std::shared_ptr<Texture> FromSvg(std::string_view svg, int width, int height,
                                          TextureOptions options = {});
  static std::shared_ptr<Texture> LoadSvg(const std::filesystem::path& file, int width, int height,
                                          TextureOptions options = {});

  // An empty texture, for render targets and atlases filled later.
  Texture(int width, int height, TextureFormat format, TextureOptions options = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Replaces a region, given by its top-left pixel, with tightly packed rows of this texture's format.
  void Update(Vec2i origin, Vec2i size, std::span<const std::uint8_t> pixels);
  // Counts every texture made or changed, so that the renderer can tell a frame that would look the same.
  static std::uint64_t changes() { return changes_; }
  // Differs from any earlier one whenever its pixels may have changed: made, updated, or bound for drawing
  // into as a render target's colour. Two textures never share one.
  std::uint64_t version() const { return version_; }

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2i size() const { return {width_, height_}; }
  TextureFormat format() const { return format_; }
  unsigned id() const { return id_; }

 private:
  friend class RenderTarget;
  static inline std::uint64_t changes_ = 0;
  static inline std::uint64_t versions_ = 0;
  std::uint64_t version_ = ++versions_;
  unsigned id_ = 0;
  int width_;
  int height_;
  TextureFormat format_;
  TextureOptions options_;
};

// Somewhere to draw other than the window: a colour texture with depth and stencil, multisampled when asked,
// resolved into its texture by Resolve().
class RenderTarget {
 public:
  RenderTarget(int width, int height, int samples = 1);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes it the place that drawing goes, over its whole size.
  void Bind() const;
  // Copies multisampled drawing into the texture; nothing to do for a single sample.
  void Resolve() const;
  // The resolved pixels.
  Bitmap ReadPixels() const;

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2i size() const { return {width_, height_}; }
  int samples() const { return samples_; }
  // The resolved colour. Unlike a picture's texture its first row is the bottom one, so a draw list shows
  // it upright with uv running from (0, 0) at the bottom-left.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The framebuffer that holds the resolved colour, for copying it on.
  unsigned resolvedFramebuffer() const { return resolveFramebuffer_; }

 private:
  int width_, height_, samples_;
  std::shared_ptr<Texture> texture_;
  unsigned drawFramebuffer_ = 0;     // where drawing goes (multisampled, or the same as resolve)
  unsigned resolveFramebuffer_ = 0;  // holds texture_
  unsigned colorBuffer_ = 0;         // multisampled colour, when samples > 1
  unsigned depthBuffer_ = 0;
};

}  // namespace tarnbury
