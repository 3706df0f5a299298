// The wharf's two pooled indicators that follow a point of the quay on screen: the progress bar (a box
// being made, the ship's load) and the work circle of the crane.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Image;
class Object;
class RectTransform;

// Fields shared by both indicators: a fill that counts up over `dur` seconds of game time, or that its
// owner sets by hand when `dur` is 0 or less.
class WharfIndicator : public Component {
 public:
  Ref<Image> FillImg;
  float dur = 0;
  float timer = 0;
  std::function<void()> onFinish;
  Ref<Object> target;
  Vec3 offset{0};

  void Init(Object* follow, float duration, Vec3 worldOffset, std::function<void()> finish);
  void SetProgress(float value);
  float progress() const { return fill_; }
  // Runs `onFinish` first when `callback` is set, then goes back to its pool.
  void Recycle(bool callback);

 protected:
  void Update() override;
  void LateUpdate() override;
  virtual void ReturnToPool() = 0;
  virtual RectTransform* Canvas() const = 0;
  // The circle counts on past its time without finishing when it has no duration; the bar stands still.
  virtual bool countsWithoutDuration() const = 0;

 private:
  float fill_ = 0;
};

class ProgressUI : public WharfIndicator {
 protected:
  void ReturnToPool() override;
  RectTransform* Canvas() const override;
  bool countsWithoutDuration() const override { return false; }
};

class CircleUI : public WharfIndicator {
 protected:
  void ReturnToPool() override;
  RectTransform* Canvas() const override;
  bool countsWithoutDuration() const override { return true; }
};

// A stack of idle indicators made from one template, on the canvas they are placed in.
template <class T>
class WharfIndicatorPool : public Component {
 public:
  std::vector<T*> stack;
  Ref<Object> prefab;
  Ref<RectTransform> canvasRt;

  T* Create(Object* target, float dur, Vec3 offset, std::function<void()> onFinish);
  void Recycle(T& indicator);
  RectTransform* CanvasRt() const { return canvasRt.TryGet(); }
};

class ProgressUIPool : public WharfIndicatorPool<ProgressUI> {
 public:
  static inline ProgressUIPool* instance = nullptr;
  static ProgressUIPool* Instance();

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;
};

class CircleUIPool : public WharfIndicatorPool<CircleUI> {
 public:
  static inline CircleUIPool* instance = nullptr;
  static CircleUIPool* Instance();

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;
};

}  // namespace tarnbury
