/*
 * Draws each frame into an off-screen target and then shows it in the window. BeginFrame binds the
 * target; EndFrame resolves it and, once ShowIn has named a window, paints the window black and
 * draws the picture into the game area. A GL context must be current before a GraphicsDevice is
 * built, and clean-up skips its GL calls when the context is already gone.
 */
#include "engine/render/graphics_device.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/render/gl.h"
#include "engine/render/shader.h"

namespace tarnbury {
namespace gl {
bool ContextAlive() { return SDL_GL_GetCurrentContext() != nullptr; }

VertexArray::VertexArray(GLsizei stride, std::initializer_list<Attribute> attributes) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  // The vertex array records the index buffer and the attribute layout, so it is bound first. Each
  // glVertexAttribPointer call also captures the current GL_ARRAY_BUFFER, so the vertex buffer has
  // to be bound before the loop.
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  for (const Attribute& attribute : attributes) {
    glEnableVertexAttribArray(attribute.location);
    glVertexAttribPointer(attribute.location, attribute.components, attribute.type,
                          attribute.normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<void*>(attribute.offset));
  }
  // Unbound so that a later index buffer binding does not end up in this vertex array.
  glBindVertexArray(0);
}

VertexArray::~VertexArray() {
  if (!ContextAlive()) return;
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
}
}  // namespace gl

namespace {

// Copies the resolved frame into the window with a quad rather than a blit, which a multisampled window
// framebuffer would refuse.
constexpr std::string_view kPresentVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  v_uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr std::string_view kPresentFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_frame;
out vec4 o_color;
void main() { o_color = vec4(texture(u_frame, v_uv).rgb, 1.0); }
)";

}  // namespace

bool DrawsOnTheProcessor(std::string_view renderer) {
  std::string lower(renderer);
  // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
  // hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const std::string_view name : {"llvmpipe", "softpipe", "swrast", "software"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

GraphicsDevice::GraphicsDevice(Vec2i size, int samples) : samples_(samples) {
  if (!gl::ContextAlive()) throw FatalError("There is no OpenGL ES context to draw with.");
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A rasteriser on the processor pays for multisampling in every shading and blending step: on the full
  // lot four samples cost a third of the frame, and two cost as much as four. Without a graphics card the
  // frame rate comes before smooth edges.
  if (renderer && DrawsOnTheProcessor(renderer)) samples_ = std::min(samples_, kProcessorSamples);
  // A request for 0 becomes 1, and one for 16 where GL allows 8 becomes 8. The inner max keeps the
  // upper bound from dropping below the lower one, which clamp does not allow.
  samples_ = std::clamp(samples_, 1, std::max(maxSamples, 1));
  LogInfo("Drawing with {}, {} samples", renderer ? renderer : "an unnamed renderer", samples_);
  size = glm::max(size, Vec2i{1, 1});
  frame_ = std::make_unique<RenderTarget>(size.x, size.y, samples_);
  present_ = std::make_unique<ShaderProgram>("present", kPresentVertex, kPresentFragment);
  // The quad's corners come from gl_VertexID, so this vertex array needs no buffers.
  glGenVertexArrays(1, &emptyVertexArray_);
}

GraphicsDevice::~GraphicsDevice() {
  if (gl::ContextAlive()) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void GraphicsDevice::Resize(Vec2i pixels) {
  pixels = glm::max(pixels, Vec2i{1, 1});
  // A new size replaces the target and loses its picture, so a reference from frame() must not be
  // kept across a resize.
  if (pixels != frame_->size()) frame_ = std::make_unique<RenderTarget>(pixels.x, pixels.y, samples_);
}

void GraphicsDevice::ShowIn(Vec2i drawable, Rect gameArea) {
  window_ = Window{drawable, gameArea};
  // Fractions are cut off just as in EndFrame's viewport, so picture and game area match pixel for
  // pixel.
  Resize({static_cast<int>(gameArea.width), static_cast<int>(gameArea.height)});
}

Bitmap GraphicsDevice::ReadPixels() const {
  Bitmap picture = frame_->ReadPixels();
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

void GraphicsDevice::BeginFrame() { frame_->Bind(); }

void GraphicsDevice::EndFrame() {
  // Resolved even when no window is set, because ReadPixels needs the finished picture.
  frame_->Resolve();
  if (!window_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys the scissor but not the viewport; a scissor left on would keep old pixels in the
  // bars.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, window_->drawable.x, window_->drawable.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const Rect& area = window_->gameArea;
  glViewport(static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
             static_cast<int>(area.height));
  // Scene drawing may have left these on, and each could drop or mix the quad's pixels. They are
  // not restored, so later drawing sets what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  present_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame_->texture()->id());
  present_->Set("u_frame", 0);
  glBindVertexArray(emptyVertexArray_);
  // Vertices 0 to 3 give corners (0, 0), (1, 0), (0, 1) and (1, 1), a strip of two triangles.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace tarnbury
