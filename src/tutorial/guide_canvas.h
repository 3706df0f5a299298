// The tutorial canvas over the whole game: a dimming mask that swallows every tap outside the lit
// highlights, one highlight frame per target of the step shown, and the container of the step's hint.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/widgets/image.h"
#include "util/pool/zor_pool.h"

namespace tarnbury {

class Object;
class RectTransform;

// One lit frame over a target: it follows an interface target every frame; over a world object it keeps
// the place it was given.
class GuideHighlight : public Image {
 public:
  Ref<Image> mask;
  float scaleDuration = 0.1f;
  Ref<RectTransform> target;
  bool isFullScene = false;
  // What a tap may pass through to, in the pool root's plane: the target's own rectangle.
  Rect hole;

  // Whether a window pixel (origin bottom left) falls inside the target.
  bool HitTest(Vec2 screenPoint) const;
  void ScaleAnimationFinish();
  // The target's rectangle in the pool root's plane; the frame is drawn a little larger.
  void Place(Rect rect);

 protected:
  void Start() override;
  void Update() override;

 private:
  void FollowTarget();
  void SetFrameSize(Vec2 size);

  double scaleStart_ = 0;
  bool scaling_ = false;
  Vec2 from_{0};
};

// Takes every tap on the tutorial canvas except those inside a highlight, which reach what lies below, and
// dims everything but the highlights.
class GuideMask : public Image {
 public:
  bool HitsLocal(Vec2 local) const override;
  void Emit(GraphicSink& sink) const override;
};

class CanvasGroup;

class GuideCanvas : public ZorPool<GuideHighlight, GuideCanvas> {
 public:
  std::vector<Ref<GuideHighlight>> highlights;

  // The tutorial canvas is up.
  static bool guiding();
  // Window pixels (origin bottom left) of each highlight shown now.
  static std::vector<Rect> ShownHighlightRects();
  // The window pixels a world object covers, from its collider's bounds seen by the lot's camera.
  static std::optional<Rect> ScreenRectOfWorldObject(const Object& object);

  Object& hints();
  void Show(const std::vector<Object*>& highlightTargets, const std::string& hintPrefabPath);
  void Hide();
  void Clear();
  bool HitTestHighlights(Vec2 screenPoint) const;
  GuideHighlight* CreateHighlight(RectTransform& target, bool isFullScene);
  GuideHighlight* CreateHighlight(const Object& worldTarget, bool isFullScene);
  void Recycle(GuideHighlight* gh) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // While a highlight lies on the lot, the interface under it takes no taps: the tap is the lot's.
  void LetTapsThroughToTheLot();
  void RestoreInterfaceTaps();

  Ref<Object> hints_;
  struct MutedCanvas {
    Ref<CanvasGroup> group;
    bool blocked = true;
  };
  std::vector<MutedCanvas> muted_;
};

}  // namespace tarnbury
