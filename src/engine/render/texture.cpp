/*
 * Wraps GL textures and the framebuffers that draw into them. A Texture gets its storage in the
 * constructor and its pixels through Update, which the From and Load helpers reach by way of
 * FromPixels. A RenderTarget draws straight into its texture when single-sampled; otherwise it
 * draws into a multisampled buffer, and Resolve must run before the texture or ReadPixels shows
 * the result. Both kinds of change stamp the texture with a fresh number from one shared counter.
 * The methods change GL's current bindings and do not restore the earlier ones.
 */
#include "engine/render/texture.h"

#include <stdexcept>

#include "engine/base/assets.h"
#include "engine/render/gl.h"

namespace tarnbury {
namespace {

struct GlFormat {
  GLint internal;
  GLenum format;
  int bytesPerPixel;
};

// Allocation and upload both take their layout from here, so the two agree.
GlFormat FormatOf(TextureFormat format) {
  return format == TextureFormat::R8 ? GlFormat{GL_R8, GL_RED, 1} : GlFormat{GL_RGBA8, GL_RGBA, 4};
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, TextureOptions options)
    : width_(width), height_(height), format_(format), options_(options) {
  ++changes_;
  // Checked before GL hands out a name, because a constructor that throws runs no destructor to
  // release it.
  if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a positive size");
  const GlFormat gl = FormatOf(format);
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Null pixels reserve the storage only; its contents are undefined until something is written.
  glTexImage2D(GL_TEXTURE_2D, 0, gl.internal, width, height, 0, gl.format, GL_UNSIGNED_BYTE, nullptr);
  const GLint magnify = options.smooth ? GL_LINEAR : GL_NEAREST;
  // Mipmaps count only together with smooth. That filter needs the full chain of levels, which
  // Update generates after each upload.
  const GLint minify = !options.smooth ? GL_NEAREST : options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

Texture::~Texture() {
  if (gl::ContextAlive()) glDeleteTextures(1, &id_);
}

void Texture::Update(Vec2i origin, Vec2i size, std::span<const std::uint8_t> pixels) {
  ++changes_;
  // The counter is shared by all textures, so a new stamp also differs from those of other
  // textures.
  version_ = ++versions_;
  const GlFormat gl = FormatOf(format_);
  // The region must lie inside the texture and the span must cover it: 16x8 pixels of Rgba8 need
  // 512 bytes. A longer span is accepted and its tail ignored.
  if (origin.x < 0 || origin.y < 0 || size.x < 0 || size.y < 0 || origin.x + size.x > width_ ||
      origin.y + size.y > height_ || pixels.size() < std::size_t(size.x) * size.y * gl.bytesPerPixel) {
    throw std::out_of_range("texture update outside the texture or short of pixels");
  }
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows arrive without padding. Under GL's default alignment of 4, an R8 row 3 pixels wide would
  // be read as 4 bytes and the picture would skew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, origin.x, origin.y, size.x, size.y, gl.format, GL_UNSIGNED_BYTE,
                  pixels.data());
  if (options_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> pixels,
                                             TextureFormat format, TextureOptions options) {
  auto texture = std::make_shared<Texture>(width, height, format, options);
  texture->Update({0, 0}, {width, height}, pixels);
  return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const Bitmap& image, TextureOptions options) {
  return FromPixels(image.width, image.height, image.rgba, TextureFormat::Rgba8, options);
}

std::shared_ptr<Texture> Texture::FromSvg(std::string_view svg, int width, int height,
                                          TextureOptions options) {
  std::optional<Bitmap> image = Bitmap::FromSvg(svg, width, height);
  return image ? FromImage(*image, options) : nullptr;
}

std::shared_ptr<Texture> Texture::LoadSvg(const std::filesystem::path& file, int width, int height,
                                          TextureOptions options) {
  std::optional<std::string> svg = ReadFile(file);
  // Null when the file gives no text, or when the text gives no picture.
  return svg ? FromSvg(*svg, width, height, options) : nullptr;
}

// Sample counts below 1 are treated as 1, which means drawing without multisampling.
RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(width), height_(height), samples_(std::max(samples, 1)) {
  texture_ = std::make_shared<Texture>(width, height, TextureFormat::Rgba8);
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->id(), 0);

  if (samples_ > 1) {
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  } else {
    // Equal names mark a single-sampled target; Resolve and the destructor both test for this.
    drawFramebuffer_ = resolveFramebuffer_;
  }
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  // Attachments of one framebuffer must agree in sample count, so a single-sampled target asks for
  // 0 to match its texture.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_DEPTH24_STENCIL8, width,
                                   height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  // This checks the framebuffer that will be drawn to, which is the one still bound here.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw FatalError(fmt::format("The graphics device cannot draw to a {}x{} picture.", width, height));
  }
}

RenderTarget::~RenderTarget() {
  if (!gl::ContextAlive()) return;
  if (drawFramebuffer_ != resolveFramebuffer_) glDeleteFramebuffers(1, &drawFramebuffer_);
  glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
}

void RenderTarget::Bind() const {
  // Stamped on binding, as the drawing that follows will change the picture.
  texture_->version_ = ++Texture::versions_;
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
  if (drawFramebuffer_ == resolveFramebuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // Blitting averages the samples into single pixels. Source and target rectangles are the same,
  // as GL ES requires for a multisampled source, and only colour is copied.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the resolved picture, so a multisampled target needs Resolve first.
Bitmap RenderTarget::ReadPixels() const {
  Bitmap image(width_, height_);
  std::vector<std::uint8_t> bottomUp(image.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const std::size_t row = std::size_t(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    // GL returns the bottom row first, while the bitmap is filled from row 0 as the top: at a
    // height of 4, row 0 takes GL's row 3.
    std::copy_n(bottomUp.data() + (height_ - 1 - y) * row, row, image.Row(y));
  }
  return image;
}

}  // namespace tarnbury
