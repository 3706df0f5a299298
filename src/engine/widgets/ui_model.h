// A 3D model standing inside a panel: the renderer draws the model's subtree into a texture the size of the
// graphic's rectangle on screen, and the graphic shows that texture.
#pragma once

#include <memory>

#include "engine/scene/ref.h"
#include "engine/widgets/graphic.h"

namespace tarnbury {

class UiModel;

// Implemented by the renderer: draws a UiModel's subtree, seen as the UiModel asks, into a texture of that
// many pixels and returns it (the same one from frame to frame where it can). Nothing when it cannot draw.
class UiModelRenderer {
 public:
  virtual ~UiModelRenderer() = default;
  virtual std::shared_ptr<const Texture> RenderModel(const UiModel& model, Vec2i pixels) = 0;
};

class UiModel : public Graphic {
 public:
  // The subtree with the meshes. It is drawn only here, so it should stand where the lot's camera does not
  // see it, or on a layer that camera leaves out.
  Ref<Object> model;
  // The turn of the view about the model, in degrees (pitch, yaw, roll).
  Vec3 viewAngles{20, -30, 0};
  // Room left around the model's bounds, as a share of the rectangle.
  float margin = 0.08f;

  // The rectangle's size on screen, in window pixels, rounded up.
  Vec2i pixelSize() const;
  const std::shared_ptr<const Texture>& texture() const { return texture_; }

  void Emit(GraphicSink& sink) const override;

 protected:
  // Asks for a fresh picture each frame, since the model may move.
  void LateUpdate() override;

 private:
  std::shared_ptr<const Texture> texture_;
};

}  // namespace tarnbury
