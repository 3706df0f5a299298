// The window's GL ES 3.0 context and the multisampled frame that each picture is drawn into.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

struct SDL_Window;

namespace tarnbury {

struct GraphicsOptions {
  int width = 540;
  int height = 960;
  std::string title = "Tarnbury Motors";
  // Draws without a display (tests, screenshots). The window then exists only in memory.
  bool offscreen = false;
  bool hidden = false;
  bool resizable = true;
  int samples = 4;
  bool vsync = true;
};

// One per program. Throws FatalError, with one plain line for the player, when there is no display or no GL.
class GraphicsDevice {
 public:
  explicit GraphicsDevice(const GraphicsOptions& options = {});
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  // Size of the picture in pixels: the window's drawable size, or the size set by Resize.
  Vec2i size() const { return frame_->size(); }
  // Resizes the frame (and the window). Offscreen, this is how a screenshot picks its size.
  void Resize(Vec2i pixels);

  // Makes the frame match the window and binds it for drawing.
  void BeginFrame();
  // Resolves the frame and shows it in the window.
  void EndFrame();

  // The multisampled frame of the picture being drawn.
  RenderTarget& frame() { return *frame_; }
  // The last finished picture (after EndFrame), top row first.
  Image ReadPixels() const { return frame_->ReadPixels(); }
  bool SavePng(const std::filesystem::path& file) const { return ReadPixels().SavePng(file); }

  SDL_Window* window() const { return window_; }
  int samples() const { return samples_; }

 private:
  Vec2i DrawableSize() const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int samples_;
  bool offscreen_;
  std::unique_ptr<RenderTarget> frame_;
};

}  // namespace tarnbury
