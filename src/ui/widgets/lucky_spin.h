// The prize wheel: one coloured slice and one prize label per prize, spun to the prize drawn with an eased
// turn; and the ring of lamps around it, whose lit lamps run faster while the wheel spins.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/properties/observable_property.h"
#include "engine/base/color.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

class Image;

class MarqueeLight : public Component {
 public:
  Ref<Image> onImage;
  bool on() const;
  void SetOn(bool on);
};

class Marquee : public Component {
 public:
  struct LightState {
    int index = 0;
    float time = 0;
  };
  int numOfLights = 18;
  // Seconds a lit lamp stays before it moves on.
  float interval = 0.5f;
  Ref<Object> lightParent;
  Ref<Object> lightTemplate;
  std::vector<LightState> lightStates{LightState{}};

  void ResetLights();
  const std::vector<MarqueeLight*>& lights() const { return lights_; }

 protected:
  void Awake() override { ResetLights(); }
  void Update() override;

 private:
  Object& container() const;
  std::vector<MarqueeLight*> lights_;
};

class LuckySpin : public Component {
 public:
  // The prizes the wheel shows, one slice each.
  static inline std::function<std::vector<ClaimableReward>()> prizes;

  Color initColor{1, 0.6f, 0.3f, 1};
  int minSpinCircles = 5;
  int maxSpinCircles = 8;
  float spinSpeed = 360;
  Ref<Object> spinRoot;
  Ref<Object> sliceParent;
  Ref<Object> prizeParent;
  Ref<Object> sliceTemplate;
  Ref<Object> prizeTemplate;
  Ref<Marquee> marquee;

  ObservableProperty<bool>& spinning() const { return *spinning_; }
  Event<int> onSpinComplete;
  int prizeCount() const { return prizeCount_; }

  void ResetItems();
  // Turns to the absolute angle that puts prize `index` under the pointer.
  void SpinTo(int index);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<ObservableProperty<bool>> spinning_;
  int prizeCount_ = 0;
  ValueTweenHandle<float> turn_;
  ValueTweenHandle<float> lamps_;
};

}  // namespace tarnbury
