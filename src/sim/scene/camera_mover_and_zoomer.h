// The lot camera's controller: one finger drags it with inertia, two fingers (or the wheel) zoom it with a
// spring back, it stays inside its box, and other code can make it glide to a target and follow it.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/singleton.h"
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

class Camera;
class Transform;
class Object;

// Half the largest float: the "never" of the follow durations and of a pinch's spring-back start.
inline constexpr float kCameraNever = 1.7014117e38f;

// How the camera answers drags and frames. The controller holds one; the base is the plain strategy, which
// only keeps the zoom within its limits.
class DragStrategy {
 public:
  virtual ~DragStrategy() = default;

  // `val1` and `val2` mean what each strategy says.
  virtual void Init(Camera* camera, Vec3 minPos, Vec3 maxPos, float camMin, float camMax,
                    float scaleBackDuration, float val1, float val2);
  virtual void OnBeginDrag() {}
  virtual void OnDrag() {}
  virtual void OnEndDrag() {}
  virtual void Update() {}
  virtual void LateUpdate();
  // The zoom floor `duration` seconds into a spring back from `startMin` to `camMin`.
  virtual float GetMinScale(float startTime, float duration, float startMin, float camMin) const;
  virtual float GetCamMinThisFrame() const;

  Camera* camera() const { return camera_.get(); }

  float whRate = 0.5625f;
  Vec3 minPos{0};
  Vec3 maxPos{0};
  float camMin = 0;
  float camMax = 0;
  float scaleBackStartTime = 0;
  float scaleBackDuration = 0;

 protected:
  // A screen position on the drag plane, where one unit is one screen height.
  Vec3 ConvertedPosition(Vec2 pixel) const;
  float CameraSize() const;
  void SetCameraSize(float size) const;

  Ref<Camera> camera_;
};

class SingleFingerDragStrategy : public DragStrategy {
 public:
  // `val1` is the move speed, `val2` the inertia time.
  void Init(Camera* camera, Vec3 minPos, Vec3 maxPos, float camMin, float camMax, float scaleBackDuration,
            float val1, float val2) override;
  void OnBeginDrag() override;
  void OnDrag() override;
  void OnEndDrag() override;
  void Update() override;
  void LateUpdate() override;

  Vec3 lastFrameConvertedTouchViewportPos{0};
  float inertiaFinishTime = 0;
  Vec3 inertiaConvertedViewportSpeed{0};
  float moveSpeed = 0;
  float inertiaTime = 0;
};

class TwoFingerDragStrategy : public DragStrategy {
 public:
  // `val1` is the smallest size while pinching.
  void Init(Camera* camera, Vec3 minPos, Vec3 maxPos, float camMin, float camMax, float scaleBackDuration,
            float val1, float val2) override;
  void OnBeginDrag() override;
  void OnDrag() override;
  void OnEndDrag() override;
  float GetCamMinThisFrame() const override;

  float beginCameraSize = 0;
  float beginConvertedViewportDiff = 0;
  float cameraSizeMinScaling = 0;
};

class FollowTargetStrategy : public DragStrategy {
 public:
  // `val1` is how long the follow lasts, `val2` above 0 releases instead of stopping when it ends.
  void Init(Camera* camera, Vec3 minPos, Vec3 maxPos, float camMin, float camMax, float scaleBackDuration,
            float val1, float val2) override;
  void Update() override;

  float remainCamSnapTime = 0;
  float camSnapTime = 0;
  float autoStopFollowTime = 0;
  float autoStopFollow = 0;
  Ref<Object> target;
};

class CameraMoverAndZoomer : public Singleton<CameraMoverAndZoomer>,
                             public BeginDragHandler,
                             public DragHandler,
                             public EndDragHandler {
 public:
  CameraMoverAndZoomer();
  CameraMoverAndZoomer(const CameraMoverAndZoomer& other);

  Ref<Camera> cam;
  float cameraSizeMin = 42;
  float cameraSizeMax = 56;
  float cameraSizeMinScaling = 27;
  float cameraAutoScaleBackDuration = 0.5f;
  Vec3 minPos{-40, 70, -150};
  Vec3 maxPos{150, 70, 30};
  float cameraMoveSpeedMul = -2.1f;
  float inertiaTime = 5;
  float exp = 2;
  static inline float expStatic = 2;
  bool followingTarget = false;

  DragStrategy& currentStrategy() { return *currentStrategy_; }

  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  void FollowTarget(Object& target, float camSnapTime, float autoStopFollowDuration, float autoStopFollow);
  void StopFollowTarget();
  void AllowNotFollow() { followingTarget = false; }
  void Set(float speedMul, float inertia, float inertiaExp);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  template <class S>
  S& Install(float val1, float val2);
  // The wheel stands in for a pinch on the desktop: each step is a pinch without fingers.
  void ApplyWheel();

  std::unique_ptr<DragStrategy> currentStrategy_;
};

// A simpler glide of the camera to one of a list of points. Nothing calls it; it does not block input, since
// the interface's event system has no switch to turn it off.
class MoveToUnlockArea : public Singleton<MoveToUnlockArea> {
 public:
  std::vector<Vec3> points;
  float smoothTime = 5;

  void MoveTo(int areaIndex, float delay, std::function<void()> complete = {});

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<Camera> camera_;
  Vec3 moveTo_{0};
  bool moveStart_ = false;
  Vec3 velocity_{0};
  std::function<void()> complete_;
};

}  // namespace tarnbury
