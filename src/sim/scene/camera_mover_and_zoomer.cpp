/*
 * Turns touches, wheel pinches and follow requests into movement and zoom of one camera by handing
 * them to the strategy object installed at the time. The start of a drag counts the touches and
 * installs a matching strategy, which gets the later drag events and the per-frame calls until
 * another replaces it. Movement happens in the drag events or in Update, and the limits on size
 * and place are applied last, in LateUpdate. While a target is followed, the start of a drag and
 * the wheel change nothing. The component at the end glides its own camera to a listed point and
 * shares no state with the strategies.
 */
#include "sim/scene/camera_mover_and_zoomer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/timers.h"

namespace tarnbury {
namespace {

// The smallest positive float. Added to a time difference of exactly 0 it keeps a division from
// being 0 / 0; added to an ordinary value it vanishes in rounding.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr std::string_view kMainCameraTag = "MainCamera";

Engine* CurrentEngine() { return Engine::CurrentOrNull(); }

// Reads the unscaled clock, so spring backs, follow limits and the inertia deadline do not slow
// down with game time.
float Now() {
  Engine* engine = CurrentEngine();
  return engine ? static_cast<float>(engine->time().unscaledTime) : 0;
}

// Drives inertia and the glide, whose callers treat 0 as a frame in which nothing moves.
float ScaledDelta() {
  Engine* engine = CurrentEngine();
  return engine ? static_cast<float>(engine->time().deltaTime) : 0;
}

float UnscaledDelta() {
  Engine* engine = CurrentEngine();
  return engine ? static_cast<float>(engine->time().unscaledDeltaTime) : 0;
}

// The camera the player looks through: the one tagged so, else the first that draws to the window.
Camera* MainCamera() {
  Engine* engine = CurrentEngine();
  if (!engine) return nullptr;
  Camera* first = nullptr;
  for (Camera* camera : engine->Service<Renderer>().cameras()) {
    if (camera->target) continue;
    if (camera->object().CompareTag(kMainCameraTag)) return camera;
    if (!first) first = camera;
  }
  return first;
}

// Null without an engine or when too few touches are down, so the callers check it before they
// read a position.
const Touch* TouchAt(int index) {
  Engine* engine = CurrentEngine();
  if (!engine) return nullptr;
  const auto touches = engine->Service<Input>().touches();
  return index < static_cast<int>(touches.size()) ? &touches[index] : nullptr;
}

int TouchCount() {
  Engine* engine = CurrentEngine();
  return engine ? engine->Service<Input>().touchCount() : 0;
}

// The critically damped spring towards `goal` that smooths a glide: it arrives without overshoot.
Vec3 SmoothDamp(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float step) {
  // Keeps omega finite when the smooth time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * step;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - goal;
  const Vec3 temp = (velocity + omega * change) * step;
  velocity = (velocity - omega * temp) * decay;
  Vec3 next = goal + (change + temp) * decay;
  // Never past the goal.
  if (glm::dot(goal - current, next - goal) > 0) {
    // With `next` on the goal the velocity below comes out as 0. That division needs a step above
    // 0, which the caller checks first.
    next = goal;
    velocity = (next - goal) / step;
  }
  return next;
}

// Limits each axis by itself, and no minimum may exceed its maximum. Equal limits, as the default
// box has for y, pin that axis.
Vec3 ClampToBox(Vec3 p, Vec3 min, Vec3 max) {
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
}

}  // namespace

// ---- the plain strategy

void DragStrategy::Init(Camera* camera, Vec3 min, Vec3 max, float sizeMin, float sizeMax, float scaleBack,
                        float, float) {
  camera_ = camera ? Ref<Camera>(*camera) : Ref<Camera>();
  minPos = min;
  maxPos = max;
  camMin = sizeMin;
  camMax = sizeMax;
  scaleBackDuration = scaleBack;
  if (Camera* main = MainCamera()) {
    const Rect pixels = main->pixelRect();
    if (pixels.height > 0) whRate = pixels.width / pixels.height;
  }
  // A spring back counts from the moment of installation, unless a derived strategy moves the
  // start.
  scaleBackStartTime = Now();
}

// Turns a pixel into fractions of the main camera's view, with x scaled by whRate so that equal
// finger travel counts the same both ways. In a view of 1080 by 1920, whRate is 0.5625 and pixel
// (540, 960) becomes (0.28125, 0, 0.5). Screen height maps to z because the drag plane lies flat.
Vec3 DragStrategy::ConvertedPosition(Vec2 pixel) const {
  Camera* main = MainCamera();
  if (!main) return Vec3{0};
  const Rect pixels = main->pixelRect();
  if (pixels.width <= 0 || pixels.height <= 0) return Vec3{0};
  const float vx = (pixel.x - pixels.x) / pixels.width;
  const float vy = (pixel.y - pixels.y) / pixels.height;
  return {vx * whRate, 0, vy};
}

float DragStrategy::CameraSize() const { return camera_ ? camera_->projection.size : 0; }

void DragStrategy::SetCameraSize(float size) const {
  if (camera_) camera_->projection.size = size;
}

// A duration of 0 or less counts as finished, and a start time still ahead gives progress 0, which
// holds the floor at `startMin`.
float DragStrategy::GetMinScale(float startTime, float duration, float startMin, float floorMin) const {
  const float progress = duration > 0 ? std::clamp((Now() - startTime) / duration, 0.f, 1.f) : 1.f;
  return startMin + (floorMin - startMin) * progress;
}

float DragStrategy::GetCamMinThisFrame() const { return std::min(CameraSize(), camMin); }

// Raises a size below camMin back to it. The start is read again from the current size each frame,
// so the rise is faster than a straight line: from 30 towards 42 over 0.5 s, the floor is 32.4 at
// 0.1 s and, from there, 36.24 at 0.2 s.
void DragStrategy::LateUpdate() {
  if (!camera_) return;
  const float startMin = GetCamMinThisFrame();
  const float floor = GetMinScale(scaleBackStartTime, scaleBackDuration, startMin, camMin);
  // The inner minimum keeps the lower limit from passing the upper one, which std::clamp requires.
  SetCameraSize(std::clamp(CameraSize(), std::min(floor, camMax), camMax));
}

// ---- one finger

void SingleFingerDragStrategy::Init(Camera* camera, Vec3 min, Vec3 max, float sizeMin, float sizeMax,
                                    float scaleBack, float val1, float val2) {
  DragStrategy::Init(camera, min, max, sizeMin, sizeMax, scaleBack, val1, val2);
  moveSpeed = val1;
  inertiaTime = val2;
}

void SingleFingerDragStrategy::OnBeginDrag() {
  // Each drag event sets the deadline a full inertia time ahead; OnEndDrag works out from it how
  // long ago the last event was.
  inertiaFinishTime = Now() + inertiaTime;
  if (const Touch* touch = TouchAt(0))
    lastFrameConvertedTouchViewportPos = ConvertedPosition(touch->position);
}

void SingleFingerDragStrategy::OnDrag() {
  inertiaFinishTime = Now() + inertiaTime;
  const Touch* touch = TouchAt(0);
  if (!touch || !camera_) return;
  const Vec3 p = ConvertedPosition(touch->position);
  Transform& eye = camera_->object().transform();
  // With a moveSpeed of -105, a finger travel of 0.1 screen heights moves the camera by -10.5,
  // against the finger, so the ground seems to go with it. The box is not checked here but in
  // LateUpdate.
  eye.SetLocalPosition(eye.localPosition() + moveSpeed * (p - lastFrameConvertedTouchViewportPos));
  lastFrameConvertedTouchViewportPos = p;
  // While the finger drags, Update must find no speed to add on top.
  inertiaConvertedViewportSpeed = Vec3{0};
}

void SingleFingerDragStrategy::OnEndDrag() {
  const float now = Now();
  // The time since the last drag event: with inertiaTime 5, an event at 10.00 set the deadline to
  // 15.00, so a release at 10.02 gives 0.02.
  const float dt = now + inertiaTime - inertiaFinishTime + kTiny;
  inertiaFinishTime = now + inertiaTime;
  const Touch* touch = TouchAt(0);
  if (!touch || dt <= 0) {
    inertiaConvertedViewportSpeed = Vec3{0};
    return;
  }
  inertiaConvertedViewportSpeed =
      (ConvertedPosition(touch->position) - lastFrameConvertedTouchViewportPos) / dt;
  // A drag released in the same frame as its last move has no measurable speed; it keeps none rather than an
  // enormous one.
  if (!std::isfinite(inertiaConvertedViewportSpeed.x) || !std::isfinite(inertiaConvertedViewportSpeed.z))
    inertiaConvertedViewportSpeed = Vec3{0};
}

void SingleFingerDragStrategy::Update() {
  if (!camera_) return;
  const float step = ScaledDelta();
  // A still frame moves nothing and spends no inertia.
  if (step <= 0) return;
  Transform& eye = camera_->object().transform();
  eye.SetLocalPosition(eye.localPosition() + inertiaConvertedViewportSpeed * moveSpeed * step);
  const float left = inertiaTime > 0 ? (inertiaFinishTime - Now()) / inertiaTime : 0;
  const float k = std::clamp(left + kTiny, 0.f, 1.f);
  // The factor is applied to the speed already reduced, so the slowdown compounds frame by frame.
  // One second after release, with inertiaTime 5 and an exponent of 2, k is 0.8 and this frame
  // keeps 0.64 of the speed.
  inertiaConvertedViewportSpeed *= std::pow(k, CameraMoverAndZoomer::expStatic);
}

void SingleFingerDragStrategy::LateUpdate() {
  if (camera_) {
    Transform& eye = camera_->object().transform();
    // Only a camera outside the box is moved: setting the same place again would shift it by rounding.
    const Vec3 at = eye.position();
    // The box is in world space although drags change the local position, so the world position is
    // the one compared.
    const Vec3 inside = ClampToBox(at, minPos, maxPos);
    if (inside != at) eye.SetPosition(inside);
  }
  DragStrategy::LateUpdate();
}

// ---- two fingers

void TwoFingerDragStrategy::Init(Camera* camera, Vec3 min, Vec3 max, float sizeMin, float sizeMax,
                                 float scaleBack, float val1, float val2) {
  DragStrategy::Init(camera, min, max, sizeMin, sizeMax, scaleBack, val1, val2);
  cameraSizeMinScaling = val1;
  // The base Init has just started a spring back. It has to wait until the fingers lift, or it
  // would pull against the pinch.
  scaleBackStartTime = kCameraNever;
}

void TwoFingerDragStrategy::OnBeginDrag() {
  scaleBackStartTime = kCameraNever;
  const Touch* a = TouchAt(0);
  const Touch* b = TouchAt(1);
  if (!a || !b) return;
  // Distance and size at the start stay the reference for the whole pinch, so rounding does not
  // build up from event to event.
  beginConvertedViewportDiff = glm::length(ConvertedPosition(a->position) - ConvertedPosition(b->position));
  beginCameraSize = CameraSize();
}

void TwoFingerDragStrategy::OnDrag() {
  const Touch* a = TouchAt(0);
  const Touch* b = TouchAt(1);
  if (!a || !b || !camera_) return;
  const float distance = glm::length(ConvertedPosition(a->position) - ConvertedPosition(b->position));
  // Fingers that met, or a pinch that began with them together, give no scale to divide by.
  if (distance <= 0 || beginConvertedViewportDiff <= 0) return;
  // Fingers twice as far apart halve the size: from 56, a distance going from 0.3 to 0.6 gives 28.
  // That may lie below camMin, down to cameraSizeMinScaling, until the pinch ends.
  const float size = beginCameraSize / distance * beginConvertedViewportDiff;
  SetCameraSize(std::clamp(size, cameraSizeMinScaling, std::max(cameraSizeMinScaling, camMax)));
}

void TwoFingerDragStrategy::OnEndDrag() { scaleBackStartTime = Now(); }

// With limits of 27 and 42, a size of 30 gives 30, 20 gives 27 and 50 gives 42. The floor thus
// leaves a pinched size alone until OnEndDrag starts the spring back.
float TwoFingerDragStrategy::GetCamMinThisFrame() const {
  return std::clamp(CameraSize(), std::min(cameraSizeMinScaling, camMin), camMin);
}

// ---- following a target

void FollowTargetStrategy::Init(Camera* camera, Vec3 min, Vec3 max, float sizeMin, float sizeMax,
                                float scaleBack, float val1, float val2) {
  DragStrategy::Init(camera, min, max, sizeMin, sizeMax, scaleBack, val1, val2);
  // A duration of kCameraNever puts this out of reach, and the follow then lasts until something
  // else ends it.
  autoStopFollowTime = Now() + val1;
  autoStopFollow = val2;
}

void FollowTargetStrategy::Update() {
  if (Now() >= autoStopFollowTime) {
    if (CameraMoverAndZoomer* mover = CameraMoverAndZoomer::instance()) {
      if (autoStopFollow > 0) {
        // Only the flag drops. The strategy stays installed and goes on following until a drag or
        // the wheel replaces it.
        mover->followingTarget = false;
      } else {
        // This strategy is replaced here: nothing of it may be touched afterwards.
        mover->StopFollowTarget();
        return;
      }
    }
  }
  Object* followed = target.TryGet();
  if (!followed || !followed->activeInHierarchy() || !camera_) return;
  Transform& eye = camera_->object().transform();
  Vec3 d = eye.forward();
  d = glm::length(d) > 0.00001f ? glm::normalize(d) : Vec3{0};
  // A level view would need an endless distance to gain the height, so the camera stays where it
  // is.
  if (std::abs(d.y) <= 0.00001f) return;
  // Backs off from the target along the view until the camera is minPos.y above it, which keeps
  // the target in the centre. With d = (0, -0.8, 0.6) and a height of 70 the factor is -87.5 and
  // the offset (0, 70, -52.5).
  const Vec3 goal = followed->transform().position() + d * (minPos.y / d.y);
  // The share of the distance to the goal that is left after this frame. It falls from 1 to 0 over
  // the snap time, after which the camera sits exactly on the goal.
  const float c = std::clamp(remainCamSnapTime / camSnapTime, 0.f, 1.f);
  eye.SetPosition(goal + (eye.position() - goal) * c);
  remainCamSnapTime = std::max(0.f, remainCamSnapTime - UnscaledDelta());
}

// ---- the controller

CameraMoverAndZoomer::CameraMoverAndZoomer() : currentStrategy_(std::make_unique<DragStrategy>()) {}

// The strategy is held by a unique_ptr and cannot be copied, so a copy starts with a plain one of
// its own and must not claim to be following.
CameraMoverAndZoomer::CameraMoverAndZoomer(const CameraMoverAndZoomer& other)
    : Singleton(other),
      BeginDragHandler(other),
      DragHandler(other),
      EndDragHandler(other),
      cam(other.cam),
      cameraSizeMin(other.cameraSizeMin),
      cameraSizeMax(other.cameraSizeMax),
      cameraSizeMinScaling(other.cameraSizeMinScaling),
      cameraAutoScaleBackDuration(other.cameraAutoScaleBackDuration),
      minPos(other.minPos),
      maxPos(other.maxPos),
      cameraMoveSpeedMul(other.cameraMoveSpeedMul),
      inertiaTime(other.inertiaTime),
      exp(other.exp),
      followingTarget(false),
      currentStrategy_(std::make_unique<DragStrategy>()) {}

void CameraMoverAndZoomer::Start() {
  if (!cam) {
    if (Camera* main = MainCamera()) cam = *main;
  }
  // This one has no camera yet and does nothing per frame until a drag, the wheel or a follow
  // installs another.
  currentStrategy_ = std::make_unique<DragStrategy>();
  expStatic = exp;
}

template <class S>
S& CameraMoverAndZoomer::Install(float val1, float val2) {
  // The new strategy is fully set up before it takes the old one's place, so there is always one
  // to call. The old one is destroyed here, and the returned reference lasts until the next
  // replacement.
  auto strategy = std::make_unique<S>();
  strategy->Init(cam.TryGet(), minPos, maxPos, cameraSizeMin, cameraSizeMax, cameraAutoScaleBackDuration,
                 val1, val2);
  S& installed = *strategy;
  currentStrategy_ = std::move(strategy);
  return installed;
}

void CameraMoverAndZoomer::OnBeginDrag(PointerEvent&) {
  if (followingTarget) return;
  const int touches = TouchCount();
  if (touches == 2) {
    Install<TwoFingerDragStrategy>(cameraSizeMinScaling, 0);
  } else if (touches == 1) {
    // Speed grows with the size, so a finger covers the same part of the view at any zoom: size 50
    // times -2.1 gives -105. It is fixed for the whole drag.
    const float size = cam ? cam->projection.size : cameraSizeMin;
    Install<SingleFingerDragStrategy>(size * cameraMoveSpeedMul, inertiaTime);
  } else {
    Install<DragStrategy>(0, 0);
  }
  currentStrategy_->OnBeginDrag();
}

// Goes to whatever is installed, even if that changed during the drag; the plain and the follow
// strategy ignore drag events.
void CameraMoverAndZoomer::OnDrag(PointerEvent&) { currentStrategy_->OnDrag(); }
void CameraMoverAndZoomer::OnEndDrag(PointerEvent&) { currentStrategy_->OnEndDrag(); }

void CameraMoverAndZoomer::Update() {
  // Comes first because it may replace the strategy that the next line runs.
  ApplyWheel();
  currentStrategy_->Update();
}

void CameraMoverAndZoomer::LateUpdate() { currentStrategy_->LateUpdate(); }

void CameraMoverAndZoomer::ApplyWheel() {
  Engine* engine = CurrentEngine();
  if (!engine || !cam || followingTarget) return;
  const float pinch = engine->Service<Input>().pinchDelta();
  // No pinch this frame: nothing to scale, and nothing to divide by.
  if (pinch == 0) return;
  Camera* main = MainCamera();
  const float height = main ? main->pixelRect().height : 0;
  if (height <= 0) return;
  // As a pinch whose fingers stood half a screen apart and moved by the wheel's distance.
  const float begin = height / 2;
  // In a view 1000 high, a pinch of 125 makes 500 into 625 and a size of 50 into 40, which then
  // springs back to the default minimum of 42. The lower bound of 1 keeps a large negative pinch
  // from dividing by 0 or flipping the sign.
  const float now = std::max(begin + pinch, 1.f);
  const float size = cam->projection.size / now * begin;
  // A wheel pinch is a pinch without fingers: it springs back from where it ends, as a lifted pinch does.
  auto& strategy = Install<TwoFingerDragStrategy>(cameraSizeMinScaling, 0);
  cam->projection.size = std::clamp(size, cameraSizeMinScaling, cameraSizeMax);
  // Must follow the install, whose Init puts the spring back off; this starts it now.
  strategy.OnEndDrag();
}

void CameraMoverAndZoomer::FollowTarget(Object& target, float camSnapTime, float autoStopFollowDuration,
                                        float autoStopFollow) {
  auto strategy = std::make_unique<FollowTargetStrategy>();
  strategy->target = target;
  strategy->remainCamSnapTime = camSnapTime;
  // Avoids 0 / 0 for a snap time of 0, which then puts the camera on the goal in the first frame.
  strategy->camSnapTime = std::max(camSnapTime, std::numeric_limits<float>::min());
  strategy->Init(cam.TryGet(), minPos, maxPos, cameraSizeMin, cameraSizeMax, cameraAutoScaleBackDuration,
                 autoStopFollowDuration, autoStopFollow);
  currentStrategy_ = std::move(strategy);
  followingTarget = true;
}

// The type check leaves any other strategy in place, so only a follow is swapped for the plain
// one. It may be called from inside the follow strategy's own Update.
void CameraMoverAndZoomer::StopFollowTarget() {
  if (followingTarget && dynamic_cast<FollowTargetStrategy*>(currentStrategy_.get()))
    Install<DragStrategy>(0, 0);
  followingTarget = false;
}

// The exponent acts at once, since strategies read the static copy. Speed and inertia time were
// handed over at installation and change with the next one-finger drag.
void CameraMoverAndZoomer::Set(float speedMul, float inertia, float inertiaExp) {
  cameraMoveSpeedMul = speedMul;
  inertiaTime = inertia;
  exp = inertiaExp;
  expStatic = inertiaExp;
}

// ---- the glide to an unlocked area

void MoveToUnlockArea::Awake() {
  if (Camera* found = object().GetInChildren<Camera>()) camera_ = *found;
}

// An index outside the list does nothing and drops `complete` uncalled. A valid call replaces the
// goal and the callback at once, so a glide already under way turns to the new point without
// waiting for the delay.
void MoveToUnlockArea::MoveTo(int areaIndex, float delay, std::function<void()> complete) {
  if (areaIndex < 0 || areaIndex >= static_cast<int>(points.size())) return;
  moveTo_ = points[areaIndex];
  complete_ = std::move(complete);
  engine().timers().After(this, delay, [this] { moveStart_ = true; });
}

void MoveToUnlockArea::Update() {
  if (!moveStart_ || !camera_) return;
  const float step = ScaledDelta();
  if (step <= 0) return;
  Transform& eye = camera_->object().transform();
  // Passing smoothTime times the step makes the spring's x equal 2 / smoothTime at ordinary steps,
  // 0.4 by default, so each frame covers a share of the way that does not depend on its length.
  eye.SetLocalPosition(SmoothDamp(eye.localPosition(), moveTo_, velocity_, smoothTime * step, step));
  if (glm::length(eye.localPosition() - moveTo_) < 0.1f) {
    moveStart_ = false;
    // The callback is taken out before it runs, so it may call MoveTo and leave a new one behind.
    if (auto done = std::exchange(complete_, {})) done();
  }
}

}  // namespace tarnbury
