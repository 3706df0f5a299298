// The renderer's frame: a multisampled picture drawn on the current GL ES 3.0 context (the window's) and
// then shown in the window's game area, read back as pixels, or saved as a PNG.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

namespace tarnbury {

class ShaderProgram;

// Whether a GL renderer's name is that of a rasteriser running on the processor.
bool DrawsOnTheProcessor(std::string_view renderer);

// The samples a frame takes at most when the processor draws it.
inline constexpr int kProcessorSamples = 1;

// The window makes the context; this draws into it. One per context.
class GraphicsDevice {
 public:
  // Throws FatalError when no GL context is current.
  explicit GraphicsDevice(Vec2i size, int samples = 4);
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  // The picture's size in pixels: the game's area of the window, or a screenshot's size.
  Vec2i size() const { return frame_->size(); }
  void Resize(Vec2i pixels);
  // Where EndFrame shows the picture: the window's drawable size and the game's area in it (the rest is
  // bars). Without this, nothing is shown: a headless picture for read-back alone.
  void ShowIn(Vec2i drawable, Rect gameArea);
  void Hide() { window_.reset(); }

  // Binds the frame for drawing.
  void BeginFrame();
  // Resolves the frame and, if it is shown, draws it into the window's framebuffer; the caller swaps.
  void EndFrame();

  RenderTarget& frame() { return *frame_; }
  // The last finished picture (after EndFrame), top row first, opaque: the frame's alpha holds no picture
  // (a still picture's sunlight may be left in it).
  Bitmap ReadPixels() const;
  bool SavePng(const std::filesystem::path& file) const { return ReadPixels().SavePng(file); }
  int samples() const { return samples_; }

 private:
  struct Window {
    Vec2i drawable;
    Rect gameArea;
  };

  int samples_;
  std::unique_ptr<RenderTarget> frame_;
  std::optional<Window> window_;
  std::unique_ptr<ShaderProgram> present_;
  unsigned emptyVertexArray_ = 0;
};

}  // namespace tarnbury
