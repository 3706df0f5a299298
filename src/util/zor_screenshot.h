// ZorScreenshot: captures the rendered screen, or a part of it, once the frame has been drawn whole: into a
// new picture for a callback, or saved as an image file whose path the callback receives, optionally after
// placing the capture into a picture the caller supplies. Every capture is a routine the caller starts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/scene/routine.h"

namespace tarnbury {

class RectTransform;

class ZorScreenshot {
 public:
  using Picture = std::shared_ptr<Bitmap>;
  using OnTexture = std::function<void(Picture)>;
  using OnPath = std::function<void(const std::string&)>;
  // The finished frame, top row first; nothing when nothing is drawn (a run without graphics).
  using ScreenSource = std::function<std::optional<Bitmap>()>;

  ZorScreenshot() = delete;
  // The renderer's last frame unless another source is given; nullptr gives the renderer's back.
  static void SetScreenSource(ScreenSource source);

  static Routine Capture(OnTexture onFinish);
  static Routine Capture(const RectTransform& rectTransform, OnTexture onFinish);
  static Routine Capture(Rect fromRect, OnTexture onFinish);
  static Routine Capture(std::string path, OnPath onFinish);
  static Routine Capture(std::string path, const RectTransform& rectTransform, OnPath onFinish);
  static Routine Capture(std::string path, Rect fromRect, OnPath onFinish);
  static Routine Capture(std::string path, Rect fromRect, Picture toTex, int toX, int toY, OnPath onFinish);
  static Routine Capture(std::string path, const RectTransform& rectTransform, Picture toTex, int toX,
                         int toY, OnPath onFinish);
  static Routine Capture(std::string path, const RectTransform& rectTransform, Picture toTex, Rect toRect,
                         OnPath onFinish);
  static Routine Capture(std::string path, Rect fromRect, Picture toTex, Rect toRect, OnPath onFinish);

  // The part of `rect` on a screen of that size, in whole pixels (sizes truncated); empty when none is.
  static PixelRect ClipToScreen(Rect rect, Vec2i screen);
};

}  // namespace tarnbury
