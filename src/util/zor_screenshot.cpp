/*
 * Takes pictures of the finished frame. The Capture overloads reduce to a few that take a pixel
 * rectangle: those await Read, which waits for the end of the frame, clips and copies, and then
 * call back, save, or paste into the caller's picture and save. An empty optional from Read means
 * that nothing was captured; the routine then ends without its callback. Screen size and pixels
 * both come from the replaceable source if one is set, otherwise from the renderer.
 */
#include "util/zor_screenshot.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "util/ext/camera_extension.h"
#include "util/ext/texture_extension.h"

namespace tarnbury {
namespace {

// One shared source for the whole process; while it is empty, the renderer is used.
ZorScreenshot::ScreenSource& Source() {
  static ZorScreenshot::ScreenSource source;
  return source;
}

std::optional<Bitmap> ReadScreen() {
  if (Source()) return Source()();
  Renderer* renderer = Engine::Current().FindService<Renderer>();
  if (!renderer || !renderer->device()) return std::nullopt;
  return renderer->device()->ReadPixels();
}

// What the screen will be for the capture that starts now.
Vec2i ScreenSize() {
  if (Source()) {
    // A source offers no separate size, so a whole frame is fetched just to measure it.
    const auto screen = Source()();
    return screen ? Vec2i{screen->width, screen->height} : Vec2i{0, 0};
  }
  Renderer* renderer = Engine::Current().FindService<Renderer>();
  return renderer && renderer->device() ? renderer->device()->size() : Vec2i{0, 0};
}

// The captured pixels come without alpha: opaque wherever they land.
void MakeOpaque(Bitmap& picture) {
  // Four bytes make a pixel, and the fourth is its alpha.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
}

// Reads the clipped rectangle after the frame; nothing when the rectangle misses the screen.
Routine Read(Rect fromRect, std::optional<Bitmap>& out) {
  // Without this wait the pixels could come from a frame that is only partly drawn.
  co_await EndOfFrame();
  const std::optional<Bitmap> screen = ReadScreen();
  if (!screen) {
    LogWarning("Nothing is drawn to capture");
    co_return;
  }
  // Clips against the picture just read, not a size measured earlier, because the screen may have
  // changed size during the wait.
  const PixelRect clip = ZorScreenshot::ClipToScreen(fromRect, {screen->width, screen->height});
  if (clip.width <= 0 || clip.height <= 0) {
    LogWarning("The capture lies outside the screen");
    co_return;
  }
  Bitmap picture(clip.width, clip.height);
  Texture2DExtension::CaptureScreen(picture, *screen, clip, 0, 0);
  MakeOpaque(picture);
  out = std::move(picture);
}

// Measured when Capture is called, before the frame ends: if the screen grows in between, the
// capture keeps the earlier size.
Rect WholeScreen() {
  const Vec2i size = ScreenSize();
  return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
}

// Takes references, so it must be awaited at once by a routine that owns the picture and the path.
// The callback runs only after a successful save.
Routine SaveThen(const Bitmap& picture, const std::string& path, const ZorScreenshot::OnPath& onFinish) {
  if (!Texture2DExtension::Save(picture, path)) co_return;
  if (onFinish) onFinish(path);
}

}  // namespace

void ZorScreenshot::SetScreenSource(ScreenSource source) { Source() = std::move(source); }

// Position and size are truncated separately and then cut to the screen: x = -10, y = 5, width 50
// and height 20 on a screen of 30 by 100 give x = 0, y = 5, width 30 and height 20.
PixelRect ZorScreenshot::ClipToScreen(Rect rect, Vec2i screen) {
  const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
  const int right = x + static_cast<int>(rect.width), top = y + static_cast<int>(rect.height);
  const int left = std::max(x, 0), bottom = std::max(y, 0);
  const int clippedRight = std::min(right, screen.x), clippedTop = std::min(top, screen.y);
  if (clippedRight <= left || clippedTop <= bottom) return {};
  return {left, bottom, clippedRight - left, clippedTop - bottom};
}

Routine ZorScreenshot::Capture(OnTexture onFinish) { return Capture(WholeScreen(), std::move(onFinish)); }

Routine ZorScreenshot::Capture(const RectTransform& rectTransform, OnTexture onFinish) {
  // The rectangle is worked out right away in a plain function, so the routine keeps no reference
  // to the transform, which may move or go away before the frame ends.
  return Capture(RectTransformExtension::GetScreenRect(rectTransform), std::move(onFinish));
}

Routine ZorScreenshot::Capture(Rect fromRect, OnTexture onFinish) {
  std::optional<Bitmap> picture;
  co_await Read(fromRect, picture);
  // The pixels are moved into a shared picture, which the callback may keep.
  if (picture && onFinish) onFinish(std::make_shared<Bitmap>(std::move(*picture)));
}

Routine ZorScreenshot::Capture(std::string path, OnPath onFinish) {
  return Capture(std::move(path), WholeScreen(), std::move(onFinish));
}

Routine ZorScreenshot::Capture(std::string path, const RectTransform& rectTransform, OnPath onFinish) {
  return Capture(std::move(path), RectTransformExtension::GetScreenRect(rectTransform), std::move(onFinish));
}

// The path is taken by value so that it lives in the routine across the waits.
Routine ZorScreenshot::Capture(std::string path, Rect fromRect, OnPath onFinish) {
  std::optional<Bitmap> picture;
  co_await Read(fromRect, picture);
  if (picture) co_await SaveThen(*picture, path, onFinish);
}

Routine ZorScreenshot::Capture(std::string path, Rect fromRect, Picture toTex, int toX, int toY,
                               OnPath onFinish) {
  std::optional<Bitmap> picture;
  co_await Read(fromRect, picture);
  if (!picture || !toTex) co_return;
  // The source rectangle starts at 0, 0 because `picture` is already clipped. If the left part of
  // fromRect was off the screen, the first visible column lands at toX.
  Texture2DExtension::CaptureScreen(*toTex, *picture, {0, 0, picture->width, picture->height}, toX, toY);
  // The caller's picture has been changed by now and stays so even if saving fails.
  co_await SaveThen(*toTex, path, onFinish);
}

Routine ZorScreenshot::Capture(std::string path, const RectTransform& rectTransform, Picture toTex, int toX,
                               int toY, OnPath onFinish) {
  return Capture(std::move(path), RectTransformExtension::GetScreenRect(rectTransform), std::move(toTex), toX,
                 toY, std::move(onFinish));
}

Routine ZorScreenshot::Capture(std::string path, const RectTransform& rectTransform, Picture toTex,
                               Rect toRect, OnPath onFinish) {
  return Capture(std::move(path), RectTransformExtension::GetScreenRect(rectTransform), std::move(toTex),
                 toRect, std::move(onFinish));
}

Routine ZorScreenshot::Capture(std::string path, Rect fromRect, Picture toTex, Rect toRect, OnPath onFinish) {
  std::optional<Bitmap> picture;
  co_await Read(fromRect, picture);
  if (!picture || !toTex) co_return;
  // Passes a target size as well as a position, each truncated to whole pixels, where the toX, toY
  // overload passes a position alone.
  Texture2DExtension::Overlay(*toTex, *picture, static_cast<int>(toRect.x), static_cast<int>(toRect.y),
                              static_cast<int>(toRect.width), static_cast<int>(toRect.height));
  co_await SaveThen(*toTex, path, onFinish);
}

}  // namespace tarnbury
