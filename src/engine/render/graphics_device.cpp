#include "engine/render/graphics_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/render/gl.h"

namespace tarnbury {
namespace {

constexpr int kMinorVersion = 0;
constexpr int kMajorVersion = 3;

}  // namespace

GraphicsDevice::GraphicsDevice(const GraphicsOptions& options)
    : samples_(options.samples), offscreen_(options.offscreen) {
  if (gl::ContextAlive()) throw std::logic_error("only one graphics device may exist at a time");
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw FatalError(fmt::format("No display to draw on: {}", SDL_GetError()));
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinorVersion);
  // The window itself needs no depth or samples: pictures are drawn into our own frame and copied over.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden || options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw FatalError(fmt::format("Could not open a window: {}", error));
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw FatalError(fmt::format("No OpenGL ES 3.0 on this machine: {}", error));
  }
  gl::SetContextAlive(true);
  SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::clamp(samples_, 1, std::max(maxSamples, 1));
  LogInfo("Drawing with {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
          reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  const Vec2i drawable = options.offscreen ? Vec2i{options.width, options.height} : DrawableSize();
  frame_ = std::make_unique<RenderTarget>(drawable.x, drawable.y, samples_);
}

GraphicsDevice::~GraphicsDevice() {
  frame_.reset();
  gl::SetContextAlive(false);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2i GraphicsDevice::DrawableSize() const {
  Vec2i size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return glm::max(size, Vec2i{1, 1});
}

void GraphicsDevice::Resize(Vec2i pixels) {
  pixels = glm::max(pixels, Vec2i{1, 1});
  if (!offscreen_) {
    SDL_SetWindowSize(window_, pixels.x, pixels.y);
    pixels = DrawableSize();
  }
  if (pixels != frame_->size()) frame_ = std::make_unique<RenderTarget>(pixels.x, pixels.y, samples_);
}

void GraphicsDevice::BeginFrame() {
  if (!offscreen_ && DrawableSize() != frame_->size()) {
    const Vec2i pixels = DrawableSize();
    frame_ = std::make_unique<RenderTarget>(pixels.x, pixels.y, samples_);
  }
  frame_->Bind();
}

void GraphicsDevice::EndFrame() {
  frame_->Resolve();
  if (offscreen_) return;
  const Vec2i window = DrawableSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_->resolvedFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, frame_->width(), frame_->height(), 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_);
}

}  // namespace tarnbury
