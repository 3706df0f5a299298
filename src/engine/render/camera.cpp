/*
 * Works out a camera's matrices, pixel area and screen conversions afresh on each call from its
 * transform, projection, viewport and target. An enabled camera is registered with the Renderer
 * service, and disabling it takes it off again.
 */
#include "engine/render/camera.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"

namespace tarnbury {

Mat4 Camera::viewMatrix() const { return ViewMatrix(transform().position(), transform().rotation()); }

Rect Camera::pixelRect() const {
  const Vec2 size = target ? Vec2(target->size()) : Vec2(engine().Service<Renderer>().screenSize());
  // A viewport of {0.5, 0, 0.5, 1} on an 800 x 600 target gives {400, 0, 400, 600}.
  return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Mat4 Camera::projectionMatrix() const { return projection.Matrix(aspect()); }

Ray Camera::ScreenToWorldRay(Vec2 pixel) const {
  // The qualified name reaches the free function; without it, lookup would stop at this method.
  return tarnbury::ScreenToWorldRay(viewMatrix(), projectionMatrix(), pixelRect(), pixel);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToScreen(viewMatrix(), projectionMatrix(), pixelRect(), world);
}

void Camera::OnEnable() { engine().Service<Renderer>().Register(*this); }
void Camera::OnDisable() { engine().Service<Renderer>().Unregister(*this); }

Camera& AddLotCamera(Object& rig, float size, float distance) {
  rig.transform().SetLocalRotation(Euler(0, kLotCameraYaw, 0));
  Object& holder = rig.AddChild("Camera");
  const Quat pitch = Euler(kLotCameraPitch, 0, 0);
  // The offset is turned by the same pitch as the camera, so it backs away along its own line of
  // sight and the rig's position stays centred in view.
  holder.transform().SetLocal(pitch * (-kForward * distance), pitch);
  Camera& camera = holder.Add<Camera>();
  camera.projection = {.orthographic = true, .size = size, .near = 1, .far = distance * 3};
  return camera;
}

}  // namespace tarnbury
